// Which way a text reads, and the side of its box it keeps to: left and right alignment swap for a
// text that reads right to left, so both front ends place Arabic lines from the right.
#include "engine/ui/TextDirection.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct Case {
    const char* text;
    TextAlign asked, drawn;
};

TEST(TextDirection, ARightToLeftTextSwapsLeftAndRightAndKeepsItsRow) {
    const Case cases[] = {
        {"الطاقة: 0.00/ث", TextAlign::MiddleLeft, TextAlign::MiddleRight},
        {"المال", TextAlign::UpperRight, TextAlign::UpperLeft},
        {"المال", TextAlign::LowerLeft, TextAlign::LowerRight},
        {"المال", TextAlign::MiddleCenter, TextAlign::MiddleCenter},
        {"POWER: 0.00/S", TextAlign::MiddleLeft, TextAlign::MiddleLeft},
        {"+0.00/s", TextAlign::MiddleLeft, TextAlign::MiddleLeft},  // digits alone read left to right
        {"", TextAlign::MiddleLeft, TextAlign::MiddleLeft},
    };
    for (const Case& c : cases) {
        Text text;
        text.text = c.text;
        text.alignment = c.asked;
        EXPECT_EQ(DrawnAlignment(text), c.drawn) << c.text << ", asked " << static_cast<int>(c.asked);
    }
}

TEST(TextDirection, TheTextShownDecides) {
    Text text;
    text.text = "0.00";
    text.shownText = "المال";  // a count-up on its way to the text
    text.alignment = TextAlign::MiddleLeft;
    EXPECT_EQ(DrawnAlignment(text), TextAlign::MiddleRight);
    EXPECT_TRUE(ReadsRightToLeft("x \xD8\xA8"));
    EXPECT_FALSE(ReadsRightToLeft("Привет 你好"));
}

}  // namespace
}  // namespace engine
