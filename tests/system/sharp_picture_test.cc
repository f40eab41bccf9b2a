// A picture's rendition at twice the density is made where a screen first
// needs it, once, and what its maker held is let go of then.
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "platform/gobject_ptr.h"
#include "platform/sharp_picture.h"

namespace {

using platform::GObjectPtr;

GObjectPtr<GdkPixbuf> Blank(int size) {
  return GObjectPtr<GdkPixbuf>(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, size, size));
}

TEST(SharpPictureTest, RenditionIsMadeOnceOnItsFirstUse) {
  for (const bool maker_succeeds : {true, false}) {
    GObjectPtr<GdkPixbuf> picture = Blank(4);
    auto held = std::make_shared<int>();
    int made = 0;
    platform::AttachTwoTimes(picture.get(), [&made, held, maker_succeeds] {
      ++made;
      return maker_succeeds ? Blank(8) : GObjectPtr<GdkPixbuf>();
    });
    EXPECT_TRUE(platform::CarriesTwoTimes(picture.get()));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(held.use_count(), 2);

    GdkPixbuf* first = platform::TwoTimesOf(picture.get());
    EXPECT_EQ(first, platform::TwoTimesOf(picture.get()));
    EXPECT_EQ(first != nullptr, maker_succeeds);
    EXPECT_EQ(made, 1) << "maker succeeds: " << maker_succeeds;
    EXPECT_EQ(held.use_count(), 1) << "maker succeeds: " << maker_succeeds;
  }
}

}  // namespace
