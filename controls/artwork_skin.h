#ifndef CONTROLS_ARTWORK_SKIN_H_
#define CONTROLS_ARTWORK_SKIN_H_

#include "assets/assets.h"
#include "controls/MyImage.h"

namespace controls {

// Gives `button` its normal, over and down pictures from the program's
// artwork.
void LoadSkin(TGraphicControl1& button, const assets::SkinPaths& paths);

}  // namespace controls

#endif  // CONTROLS_ARTWORK_SKIN_H_
