/*
 * Draws a two by two red picture in a window and reads pixels back to fix where it lands, then
 * tries to drag the window away with the left button.
 */
#include <gtest/gtest.h>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/picture_window.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/window_test_tree.h"

TEST(PictureWindow, DrawsItsPictureAtItsPointAndCannotBeDragged)
{
    CWindowTestTree tree(64, 32);
    CFrame picture;
    picture.Create(2, 2, 16);
    CColor red(255, 0, 0, 255);
    picture.Fill(red);
    CJPictureWindow* window = new CJPictureWindow(&tree.Root(), &picture, 3, 4);
    tree.Root().AddChild(window);
    EXPECT_EQ(window->GetWidth(), 2);
    window->SetRect({10, 10, 30, 30});
    tree.DrawTree();
    // The window's corner (10,10) plus the picture's point (3,4) gives (13,14), so the picture
    // ends at (14,15) and x 12 keeps the background.
    EXPECT_EQ(ReadPixel(tree.Frame(), 13, 14), Pack565(255, 0, 0));
    EXPECT_EQ(ReadPixel(tree.Frame(), 14, 15), Pack565(255, 0, 0));
    EXPECT_EQ(ReadPixel(tree.Frame(), 12, 14), 0u);
    tree.Press(0, 15, 15);
    tree.MoveMouse(25, 25);
    tree.Release(0, 25, 25);
    EXPECT_EQ(RectText(window->GetRect()), RectText({10, 10, 30, 30}));
}
