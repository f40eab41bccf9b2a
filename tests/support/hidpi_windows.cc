#include "tests/support/hidpi_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/sharp_picture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/hidpi_scene.h"
#include "tests/support/page_probe.h"

namespace test_support {

namespace {

// No row in the channel table: the launcher loads no log-in page of its own.
constexpr std::int32_t kChannelWithoutPage = 9999;

// Where the page's canvas is, in CSS pixels, and its size.
constexpr int kPatternLeft = 16;
constexpr int kPatternTop = 16;
constexpr int kPatternSize = 64;

// The launcher's background, with its edge, and its close and link buttons,
// as their renditions at twice the density; not the page.
HidpiScene LauncherArtwork(TForm1& form) {
  HidpiScene scene(GTK_WIDGET(form.window()));
  scene.ExpectPicture(form.Image1.widget(), form.Image1.picture());
  scene.Ignore(form.Panel1.widget());
  for (TGraphicControl1* button :
       {&form.GraphicControl11, &form.GraphicControl12, &form.GraphicControl13,
        &form.GraphicControl14, &form.GraphicControl15}) {
    scene.ExpectPicture(button->widget(), button->SkinNormal());
  }
  return scene;
}

// The game window's title bar (gradient and logo) and caption buttons, as
// their renditions at twice the density; not the page title.
HidpiScene GameTitleBar(TForm2& form) {
  HidpiScene scene(GTK_WIDGET(form.window()));
  // The gradient runs from top to bottom only, so stretched across the bar
  // every column shows the rendition's first column.
  GdkPixbuf* gradient = platform::TwoTimesOf(form.Image3.picture());
  const platform::Rect bar = RectInWindow(form.Image3.widget());
  if (gradient) {
    platform::GObjectPtr<GdkPixbuf> column(gdk_pixbuf_new_subpixbuf(
        gradient, 0, 0, 1, gdk_pixbuf_get_height(gradient)));
    platform::GObjectPtr<GdkPixbuf> stretched(gdk_pixbuf_scale_simple(
        column.get(), HidpiScene::kScale * bar.width,
        HidpiScene::kScale * bar.height, GDK_INTERP_NEAREST));
    scene.Expect(bar, stretched.get());
  } else {
    ADD_FAILURE() << "the title bar's gradient has no rendition at twice the "
                     "density";
  }
  scene.Ignore(form.Panel4.widget());
  scene.ExpectPicture(form.Image1.widget(), form.Image1.picture());
  for (TGraphicControl1* button :
       {&form.GraphicControl14, &form.GraphicControl13, &form.GraphicControl12,
        &form.GraphicControl11}) {
    scene.ExpectPicture(button->widget(), button->SkinNormal());
  }
  return scene;
}

// The page ShowGameWindow loads; its title says the device-pixel ratio it
// last drew at ("drawn at 2").
std::string PixelPatternPage() {
  const std::string size = std::to_string(kPatternSize);
  return "<!DOCTYPE html><html><head><title>pattern</title></head>"
         "<body style='margin:0;background:#808080'>"
         "<canvas id='pattern' style='position:absolute;left:" +
         std::to_string(kPatternLeft) +
         "px;top:" + std::to_string(kPatternTop) + "px;width:" + size +
         "px;height:" + size +
         "px'></canvas><script>"
         "function draw() {"
         "  const ratio = devicePixelRatio;"
         "  const canvas = document.getElementById('pattern');"
         "  canvas.width = canvas.height = " +
         size +
         " * ratio;"
         "  const context = canvas.getContext('2d');"
         "  const image = context.createImageData(canvas.width, canvas.height);"
         "  for (let y = 0; y < canvas.height; ++y) {"
         "    for (let x = 0; x < canvas.width; ++x) {"
         "      const at = 4 * (y * canvas.width + x);"
         "      const value = (x + y) % 2 ? 255 : 0;"
         "      image.data.fill(value, at, at + 3);"
         "      image.data[at + 3] = 255;"
         "    }"
         "  }"
         "  context.putImageData(image, 0, 0);"
         "  document.title = 'drawn at ' + ratio;"
         "  matchMedia('(resolution: ' + ratio + 'dppx)')"
         "      .addEventListener('change', draw, {once: true});"
         "}"
         "draw();"
         "</script></body></html>";
}

// The page's pattern, where `view` shows it once the page has drawn at
// twice the density.
HidpiScene PixelPattern(GtkWidget* view) {
  HidpiScene scene(gtk_widget_get_toplevel(view));
  const platform::Rect place = RectInWindow(view);
  const int side = HidpiScene::kScale * kPatternSize;
  scene.Expect({place.left + kPatternLeft, place.top + kPatternTop,
                kPatternSize, kPatternSize},
               Checkerboard(side, side).get());
  return scene;
}

}  // namespace

void CloseForm::operator()(platform::Form* form) const {
  platform::Application::Get().SetOnMessage(nullptr);
  delete form;
}

ShownForm<TForm1> ShowLauncher() {
  ShownForm<TForm1> form(new TForm1());
  form->StateForTesting().channel_id = kChannelWithoutPage;
  form->DoCreate();
  form->Show();
  return form;
}

ShownForm<TForm2> ShowGameWindow(PageServer& server) {
  server.Page("/pattern", PixelPatternPage());
  ShownForm<TForm2> form(new TForm2());
  form->DoCreate();
  form->Show();
  form->LoadGame(kChannelWithoutPage, server.Url("/pattern"));
  return form;
}

void ExpectSharpLauncher(TForm1& form,
                         const WindowCapture& capture,
                         const std::string& name) {
  desktop::WaitForFrame(GTK_WIDGET(form.window()));
  EXPECT_TRUE(ShowsScene(
      LauncherArtwork(form),
      [&](const platform::Rect& area) { return capture(form, area); }, name));
}

void ExpectSharpGameWindow(TForm2& form,
                           const WindowCapture& capture,
                           const std::string& name) {
  desktop::WaitForFrame(GTK_WIDGET(form.window()));
  EXPECT_TRUE(ShowsScene(
      GameTitleBar(form),
      [&](const platform::Rect& area) { return capture(form, area); },
      name + "-title-bar"));
  GtkWidget* view = form.WebBrowser1.widget();
  ASSERT_TRUE(WaitForPageValue(view, "document.title", "drawn at 2"));
  EXPECT_EQ(Evaluate(view, "devicePixelRatio"), "2");
  EXPECT_TRUE(ShowsScene(
      PixelPattern(view),
      [&](const platform::Rect& area) { return capture(form, area); },
      name + "-page"));
}

}  // namespace test_support
