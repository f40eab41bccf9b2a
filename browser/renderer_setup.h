#ifndef BROWSER_RENDERER_SETUP_H_
#define BROWSER_RENDERER_SETUP_H_

namespace browser {

// Looks at the display and the graphics drivers and sets the engine's
// renderer variables that suit them (see RendererSettings), in this
// process's environment, which the engine's processes inherit. Call it once
// GTK is up and before the first web view exists.
void SetUpRenderer();

}  // namespace browser

#endif  // BROWSER_RENDERER_SETUP_H_
