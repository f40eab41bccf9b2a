/*
 * Loads the three pictures one by one; each temporary lives until its setter has copied the
 * picture.
 */
#include "controls/artwork_skin.h"

namespace controls {

void LoadSkin(TGraphicControl1& button, const assets::SkinPaths& paths) {
  button.SetSkinNormal(assets::LoadPicture(paths.normal).get());
  button.SetSkinOver(assets::LoadPicture(paths.over).get());
  button.SetSkinDown(assets::LoadPicture(paths.down).get());
}

}  // namespace controls
