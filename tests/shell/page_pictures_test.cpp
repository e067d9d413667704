// page_pictures_test.cpp - the title, help, data and options pages as every adapter shows
// them: each text stands out from its ground in the colours shown, and the whole page, the
// bottom edge of its frame included, lies on the screen.
#include <gtest/gtest.h>

#include <set>

#include "session.h"
#include "shell_state.h"
#include "tavolin_plot.h"
#include "tavolin_ui.h"

namespace {

struct Page {
    const char* name;
    const char* reach;  // the script from the title to the page
    const InputScreen& (*screen)();
};

const Page Pages[] = {
    {"title", "", []() -> const InputScreen& { return Shell.TitleScreen; }},
    {"help", "key H\n", []() -> const InputScreen& { return Shell.HelpScreen; }},
    {"data", "key N\n", []() -> const InputScreen& { return Shell.DataScreen; }},
    {"options", "key O\n", []() -> const InputScreen& { return Shell.OptionsScreen; }},
};

const char* const AllAdapters[] = {"vga", "ega", "ega64", "mcga", "cga"};

// The colours shown (not the colour numbers) in a rectangle of the last screen.
std::set<uint32_t> ShownColours(const SessionResult& r, const PixelRect& box) {
    std::set<uint32_t> shown;
    for (int y = box.y1; y <= box.y2; y++)
        for (int x = box.x1; x <= box.x2; x++) shown.insert(SurfaceRGB(PixelAt(r, x, y)));
    return shown;
}

// The screen rectangle of an item's characters.
PixelRect TextBox(const ScreenItem& item) {
    const CellPixel cell = CellToPixel(item.column, item.row);
    const int x = TavolinPlot.InputPort.x1 + cell.x, y = TavolinPlot.InputPort.y1 + cell.y;
    return {x, y, x + 8 * static_cast<int>(item.text.size()) - 1, y + 7};
}

TEST(PagePictures, EveryTextOfEveryPageStandsOutFromItsGroundOnEveryAdapter) {
    for (const char* adapter : AllAdapters) {
        for (const Page& page : Pages) {
            SCOPED_TRACE(std::string(adapter) + " " + page.name);
            const SessionResult r = RunSession(page.reach, {"--adapter", adapter});
            const int height = static_cast<int>(r.lastScreen.size() / 640);
            const InputScreen& screen = page.screen();
            for (int i = 1; i <= screen.itemCount; i++) {
                const ScreenItem& item = screen.items[i];
                if (item.kind == OptionButton ||
                    item.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                const PixelRect box = TextBox(item);
                ASSERT_LT(TavolinPlot.InputPort.y2, height);
                if (box.y2 >= TavolinPlot.InputPort.y2) {
                    ADD_FAILURE() << "row " << item.row << " runs off the page";
                    continue;
                }
                EXPECT_GE(ShownColours(r, box).size(), 2u)
                    << "row " << item.row << ": " << item.text;
            }
        }
    }
}

TEST(PagePictures, TheBottomEdgeOfEveryPageIsWholeOnEveryAdapter) {
    for (const char* adapter : AllAdapters) {
        for (const Page& page : Pages) {
            SCOPED_TRACE(std::string(adapter) + " " + page.name);
            const SessionResult r = RunSession(page.reach, {"--adapter", adapter});
            const InputPortRect& port = TavolinPlot.InputPort;
            const int frame = PixelAt(r, port.x1, port.y2);
            EXPECT_NE(frame, Tavolin.ScreenBackColour);
            for (int x = port.x1; x <= port.x2; x++)
                ASSERT_EQ(PixelAt(r, x, port.y2), frame) << "bottom edge at x = " << x;
        }
    }
}

}  // namespace
