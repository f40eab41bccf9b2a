#ifndef BROWSER_RENDERER_SETUP_H_
#define BROWSER_RENDERER_SETUP_H_

#include "browser/model/graphics_facts.h"

namespace browser {

// What this machine's display and graphics drivers are, as the renderer's
// choices judge them. Needs the toolkit up.
GraphicsFacts ReadGraphicsFacts();

// Looks at the display and the graphics drivers and sets the engine's
// renderer variables that suit them (see RendererSettings), in this
// process's environment, which the engine's processes inherit. Call it once
// GTK is up and before the first web view exists.
void SetUpRenderer();

// Whether the game view offers WebGL to its pages on this machine
// (GameViewOffersWebGl, with the player's ZERIKATH_WEBGL). A value of
// ZERIKATH_WEBGL other than 1 or 0 is reported and left aside.
bool GameViewOffersWebGlHere();

}  // namespace browser

#endif  // BROWSER_RENDERER_SETUP_H_
