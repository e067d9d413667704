// screen_edit_test.cpp - the input-screen editor: its keys and clicks, the field moves,
// the ending keys, the blinking cursor, the item looks and reading numbers back.
#include <string>
#include <utility>
#include <vector>

#include "screen_fixture.h"

namespace {

// Fields: 1 "abc", 2 "12345", 3 "T" on row 1; 4 "xy" on row 2; 5 "F", 6 "9  " on row 3.
// Labels: 7 "A", 8 "B".
InputScreen SampleScreen() {
    // Fields are numbered before labels wherever they stand, so "A" and "B" come after the six
    // fields. Columns count from 1: "abc" starts at column 5, "12345" at column 9 and the button
    // stands at column 15. The click positions in the tests below depend on these places.
    Tavolin.ScreenLines[1] = "\"A\" abc 12345 #t";
    Tavolin.ScreenLines[2] = "\"B\" xy";
    Tavolin.ScreenLines[3] = "#f 9++";
    InputScreen screen;
    AddScreenLine(screen, 3);
    return screen;
}

// A screen of the given lines.
InputScreen ScreenOf(const std::vector<std::string>& lines) {
    // Screen lines count from 1, the vector from 0. Lines of an earlier case may still stand
    // behind the new ones; the count passed below keeps them out.
    for (size_t i = 0; i < lines.size(); ++i) Tavolin.ScreenLines[i + 1] = lines[i];
    InputScreen screen;
    AddScreenLine(screen, static_cast<int>(lines.size()));
    return screen;
}

// One editing session and what it must leave behind. A start field of 0 asks for no particular
// field, and editing then begins at field 1. The texts name only the fields worth checking, so an
// empty list means that no text is checked, not that the fields are empty.
struct EditCase {
    const char* name;
    int startField;
    const char* script;
    const char* endKey;
    int lastField;
    std::vector<std::pair<int, std::string>> texts;  // field, text afterwards
};

// A pixel of the box of cell (column, row) in the input port at the top-left corner,
// clear of the character.
int BoxPixel(int column, int row) { return SurfacePixel(8 * column - 5, 20 * row - 18); }

}  // namespace

// Drives the editor through whole sessions: the script supplies the keys and clicks, and the
// result is read from the screen's items, its ending key and its last field.
class ScreenEditTest : public ScreenTest {
protected:
    // Edits the screen with the script and checks that hides and shows were paired.
    int Edit(InputScreen& screen, const std::string& script, int startField = 0,
             bool mouse = true) {
        OpenScreen(script, mouse);
        // Taken after the screen is opened, so that only the editor's own hides and shows count.
        const int count = MouseShowCount();
        // EndStatus tells a plain return from an end of the program, so an editor that ends the
        // program shows up as a wrong status in the caller's check and does not stop the test run.
        const int status = EndStatus([&] { EditScreen(screen, startField); });
        // The pairing is required only of an editor that came back; otherwise the status alone is
        // left for the caller to judge.
        if (status == Returned) {
            EXPECT_EQ(MouseShowCount(), count);
        }
        return status;
    }
};

// Each case starts from a fresh sample screen. Many type a "Q" after the step under test, because
// the place where it lands shows where the cursor was, which the last field alone cannot tell.
TEST_F(ScreenEditTest, KeysClicksAndEndingKeys) {
    // Cells are 8 by 20 pixels; column c starts at x 8c - 6 and row r at y 20r - 19. So the click
    // at (84, 12) is in column 11 of row 1, the third character of field 2, and gives "12Q45".
    // Field lengths never change: Ins on the "b" of "abc" makes "a b" and drops the "c", and "Q"
    // then gives "aQb"; Del there makes "ac " with a space at the end, and "Q" gives "aQ ".
    const EditCase cases[] = {
        {"typing overwrites", 0, "type Z\nkey Enter", "return", 1, {{1, "Zbc"}}},
        {"typing the last character goes on",
         0,
         "type XYZ\nkey Enter",
         "return",
         2,
         {{1, "XYZ"}, {2, "12345"}}},
        {"right at the end goes on",
         0,
         "key Right\nkey Right\nkey Right\nkey Enter",
         "return",
         2,
         {}},
        {"tab from inside a field", 0, "key Right\nkey Tab\nkey Enter", "return", 2, {}},
        {"backspace at the first character wraps back",
         0,
         "key Backspace\nkey Enter",
         "return",
         6,
         {{1, "abc"}}},
        {"left at the first character goes back",
         0,
         "key Tab\nkey Left\nkey Enter",
         "return",
         1,
         {}},
        {"backspace deletes to the left",
         0,
         "key Right\nkey Backspace\ntype Q\nkey Enter",
         "return",
         1,
         {{1, "Qc "}}},
        {"ins shifts right, cursor stays",
         0,
         "key Right\nkey Ins\ntype Q\nkey Enter",
         "return",
         1,
         {{1, "aQb"}}},
        {"del shifts left, cursor stays",
         0,
         "key Right\nkey Del\ntype Q\nkey Enter",
         "return",
         1,
         {{1, "aQ "}}},
        {"down to the next row", 0, "key Down\nkey Enter", "return", 4, {}},
        {"down twice", 0, "key Down\nkey Down\nkey Enter", "return", 5, {}},
        {"down wraps to the first row",
         0,
         "key Down\nkey Down\nkey Down\nkey Enter",
         "return",
         1,
         {}},
        {"up wraps to the last field of the last row", 0, "key Up\nkey Enter", "return", 6, {}},
        {"up to the last field of the row above",
         0,
         "key Down\nkey Up\nkey Enter",
         "return",
         3,
         {}},
        {"down from the middle of a row", 0, "key Tab\nkey Down\nkey Enter", "return", 4, {}},
        {"a key toggles a button and goes on", 3, "key Space\nkey Enter", "return", 4, {{3, "F"}}},
        {"a letter selects an unselected button", 5, "type q\nkey Enter", "return", 6, {{5, "T"}}},
        {"backspace on a button goes back", 3, "key Backspace\nkey Enter", "return", 2, {{3, "T"}}},
        {"a click toggles a button and stays",
         0,
         "click 116 12\nkey Enter",
         "return",
         3,
         {{3, "F"}}},
        {"two clicks toggle twice",
         0,
         "click 116 12\nclick 116 12\nkey Enter",
         "return",
         3,
         {{3, "T"}}},
        {"a click on a character moves there",
         0,
         "click 84 12\ntype Q\nkey Enter",
         "return",
         2,
         {{2, "12Q45"}}},
        {"a click on another row", 0, "click 44 32\ntype Q\nkey Enter", "return", 5, {{4, "xQ"}}},
        {"a click on a label changes nothing",
         0,
         "click 12 12\ntype Q\nkey Enter",
         "return",
         1,
         {{1, "Qbc"}}},
        {"a click outside changes nothing",
         0,
         "click 600 400\ntype Q\nkey Enter",
         "return",
         1,
         {{1, "Qbc"}}},
        {"ins on a button leaves a space", 3, "key Ins\nkey Enter", "return", 3, {{3, " "}}},
        {"del on a button leaves a space", 3, "key Del\nkey Enter", "return", 3, {{3, " "}}},
        {"shift+tab goes back", 0, "key ShiftTab\nkey Enter", "return", 6, {}},
        {"alt with a letter goes back", 2, "key AltA\nkey Enter", "return", 1, {}},
        {"codes above 125 are ignored", 0, "key ~\nkey Enter", "return", 1, {{1, "abc"}}},
        {"F2 ends", 0, "key Tab\nkey F2", "F2", 2, {}},
        {"F10 ends", 0, "key F10", "F10", 1, {}},
        {"PgDn ends", 0, "key PgDn", "PgDn", 1, {}},
        {"PgUp ends", 0, "key PgUp", "PgUp", 1, {}},
        {"Home ends", 0, "key Home", "Home", 1, {}},
        {"End ends", 0, "key End", "End", 1, {}},
        {"esc ends and keeps what was typed", 0, "type Q\nkey Esc", "escape", 1, {{1, "Qbc"}}},
        {"start field", 5, "key Enter", "return", 5, {}},
        {"a label as start field is ignored", 7, "key Enter", "return", 1, {}},
        {"a start field beyond the items is ignored", 99, "key Enter", "return", 1, {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputScreen screen = SampleScreen();
        // A session that did not return leaves nothing worth comparing, so the assertion leaves
        // the test, and the remaining cases are not run.
        ASSERT_EQ(Edit(screen, c.script, c.startField), Returned);
        EXPECT_EQ(screen.endKey, c.endKey);
        EXPECT_EQ(screen.lastField, c.lastField);
        // Esc is the one ending key that counts as escaping; typed text stays in the items even
        // then, so callers have to ask for this before using them.
        EXPECT_EQ(ScreenEscaped(screen), std::string(c.endKey) == "escape");
        for (const auto& [field, text] : c.texts)
            EXPECT_EQ(screen.items[field].text, text) << "field " << field;
        // Closes this case's session so that the next one can open its own. The framework calls
        // TearDown once more after the test body, so it has to tolerate being run again.
        TearDown();
    }
}

// The port's top-left corner is (160, 120); the click is on field 2, character 3.
TEST_F(ScreenEditTest, ClicksAreRelativeToTheInputPort) {
    // The shared Edit helper opens and edits in one go; here the port has to be moved between the
    // two, so the steps are written out. Less the corner, the click is at (84, 12), the same cell
    // as in the table above.
    InputScreen screen = SampleScreen();
    OpenScreen("click 244 132\ntype Q\nkey Enter");
    MakeInputPort(0.25, 1, 0, 0.75);
    // Checked first because the click position is worked out from this corner: 0.25 of 640 is 160,
    // and a top at 0.75 of the height leaves 0.25 of 480, or 120, above it.
    ASSERT_EQ(TavolinPlot.InputPort.x1, 160);
    ASSERT_EQ(TavolinPlot.InputPort.y1, 120);
    ASSERT_EQ(EndStatus([&] { EditScreen(screen); }), Returned);
    EXPECT_EQ(screen.items[2].text, "12Q45");
}

// With a mouse the same click would turn the button to "F" and take the cursor there. Without one
// it is passed over, so "Q" goes to the first character of field 1.
TEST_F(ScreenEditTest, WithoutMouseClicksAreNotSeen) {
    InputScreen screen = SampleScreen();
    ASSERT_EQ(Edit(screen, "click 116 12\ntype Q\nkey Enter", 0, false), Returned);
    EXPECT_EQ(screen.items[1].text, "Qbc");
    EXPECT_EQ(screen.items[3].text, "T");
}

// With no character to put a cursor on, the editor still has to wait, or a page of labels would
// vanish at once. Letters and movement keys are swallowed, and the last field stays 0 because no
// field was ever entered. The second case has two buttons, but each "#" has no state character, so
// their texts are empty.
TEST_F(ScreenEditTest, ScreensWithNothingToEditWaitForAnEndingKey) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* script;
        const char* endKey;
    };
    const Case cases[] = {
        {"labels only", {"\"one\" \"two\""}, "key a\nkey Down\nkey Tab\nkey F3", "F3"},
        {"fields without characters", {"\"L\" # #"}, "key Enter", "return"},
        {"no items", {""}, "key Esc", "escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScreen screen = ScreenOf(c.lines);
        ASSERT_EQ(Edit(screen, c.script), Returned);
        EXPECT_EQ(screen.endKey, c.endKey);
        EXPECT_EQ(screen.lastField, 0);
        TearDown();
    }
}

// With no other row to go to, Down acts as a step forward and Up as a step back, both wrapping: Up
// from field 1 of three gives field 3. A lone field leads back to itself.
TEST_F(ScreenEditTest, UpAndDownOnASingleRowMoveByOneField) {
    struct Case {
        const char* line;
        const char* script;
        int lastField;
    };
    const Case cases[] = {
        {"a b c", "key Down\nkey Enter", 2},
        {"a b c", "key Up\nkey Enter", 3},
        {"a", "key Down\nkey Up\nkey Enter", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.script);
        InputScreen screen = ScreenOf({c.line});
        ASSERT_EQ(Edit(screen, c.script), Returned);
        EXPECT_EQ(screen.lastField, c.lastField);
        TearDown();
    }
}

// A script's wait lets the editor pass through its wait calls 10 ms apart, so the hook sees
// the cursor cell at each clock reading: inverse from the first blink step on, normal from
// the second.
TEST_F(ScreenEditTest, TheCursorCellBlinksOnTheClock) {
    for (int blinkPeriod : {1000, 500}) {
        SCOPED_TRACE(blinkPeriod);
        // The blink step is three tenths of the period: 300 ms for 1000 and 150 ms for 500. At
        // 1000 the cell is therefore normal up to 290 ms, inverse from 300 to 590 and normal again
        // from 600.
        const uint64_t stepMs = static_cast<uint64_t>(blinkPeriod * 3 / 10);
        InputScreen screen = SampleScreen();
        OpenScreen("wait 650\nkey Enter", false);
        Tavolin.BlinkPeriod = static_cast<int16_t>(blinkPeriod);
        int passes = 0;
        SetEventHook([&] {
            const uint64_t clock = PlatformClockMs();
            // Readings from the end of the wait on belong to the Enter key and are left out of the
            // count.
            if (clock >= 650) return;
            // Column 5 of row 1 is the first character of field 1, where the cursor starts. An odd
            // number of elapsed steps means inverse, an even number normal.
            EXPECT_EQ(BoxPixel(5, 1), (clock / stepMs) % 2 ? 15 : 0) << "at " << clock << " ms";
            ++passes;
        });
        ASSERT_EQ(EndStatus([&] { EditScreen(screen); }), Returned);
        // Readings at 0, 10, ... 640 ms make 65. The count also guards against a hook that never
        // ran, which would let the checks inside it pass unseen.
        EXPECT_EQ(passes, 65);
        EXPECT_EQ(BoxPixel(5, 1), 0) << "left in its normal look";
        TearDown();
    }
}

// Gives every part of an item its own colour, so that one pixel tells which part was painted
// there.
class ScreenDrawTest : public ScreenTest {
protected:
    // An empty input screen in distinct colours; the label box colour differs from the port.
    void SetUp() override {
        ScreenTest::SetUp();
        OpenScreen("");
        Tavolin.ScreenTextColour = 14;
        Tavolin.ScreenFieldBackColour = 4;
        Tavolin.ScreenFieldTextColour = 10;
        // Drawing copies the screen colours into the current ones, the label box colour included.
        // The different box colour therefore has to be set after it, or it would be overwritten.
        DrawScreen(InputScreen{});
        Tavolin.TextBackColour = 3;
    }
};

TEST_F(ScreenDrawTest, DrawScreenUsesTheScreenColours) {
    EXPECT_EQ(Tavolin.TextColour, 14);
    EXPECT_EQ(Tavolin.FieldBackColour, 4);
    EXPECT_EQ(Tavolin.FieldTextColour, 10);
    EXPECT_EQ(SurfacePixel(300, 300), Tavolin.ScreenBackColour);
    const InputScreen screen = ScreenOf({"\"L\" abc"});
    // This redraw also puts the label box colour back to the screen's background, which is why the
    // label box is expected in that colour and not in the 3 from SetUp.
    DrawScreen(screen);
    EXPECT_EQ(BoxPixel(2, 1), Tavolin.ScreenBackColour) << "label box";
    EXPECT_EQ(BoxPixel(5, 1), 4) << "field box";
    // The rectangle spans the 24 pixels of columns 5 to 7 and the 8 pixel rows that hold the
    // characters.
    EXPECT_GT(CountColour(34, 8, 57, 15, 10), 0) << "field text";
}

TEST_F(ScreenDrawTest, FieldBoxCoversItsCellsExactly) {
    DrawItem(3, 2, TextFieldLook, "abc");
    // Three characters from column 3 take 24 pixels from x 18, and the box goes one pixel further,
    // to 42; row 2 runs from y 21 to 40. These are its corners, and the points after them lie one
    // pixel outside each side.
    for (auto [x, y] : {std::pair{18, 21}, {42, 21}, {18, 40}, {42, 40}})
        EXPECT_EQ(SurfacePixel(x, y), 4) << x << "," << y;
    for (auto [x, y] : {std::pair{17, 30}, {43, 30}, {30, 20}, {30, 41}})
        EXPECT_EQ(SurfacePixel(x, y), 1) << x << "," << y;
}

TEST_F(ScreenDrawTest, EachLookHasItsBoxAndTextColours) {
    struct Case {
        ItemLook look;
        int box;   // at a box pixel clear of the text; 1 = no box
        int text;  // colour of the character's pixels; -1 = nothing written
    };
    // The cursor looks swap the two field colours. The last two values lie just beyond either end
    // of the looks and must draw nothing at all.
    const Case cases[] = {
        {LabelLook, 3, 14},
        {TextFieldLook, 4, 10},
        {NumberFieldLook, 4, 10},
        {TextFieldCursorLook, 10, 4},
        {NumberFieldCursorLook, 10, 4},
        {PlainTextLook, 1, 14},
        {static_cast<ItemLook>(PlainTextLook + 1), 1, -1},
        {static_cast<ItemLook>(-1), 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        // Wipes the previous look, which also resets the label box colour, so that is set again.
        DrawScreen(InputScreen{});
        Tavolin.TextBackColour = 3;
        DrawItem(5, 3, c.look, "W");
        EXPECT_EQ(BoxPixel(5, 3), c.box);
        if (c.text >= 0) {
            EXPECT_GT(CountColour(35, 48, 42, 55, c.text), 0);
            // Drawing an item must leave the draw colour at the screen's text colour, whatever
            // colours the item itself needed.
            EXPECT_EQ(GetDrawColour(), 14);
        } else {
            // The whole box of a single character, 9 by 20 pixels, is still background.
            EXPECT_EQ(CountColour(34, 41, 42, 60, 1), 9 * 20);
        }
    }
}

TEST_F(ScreenDrawTest, OptionButtonLooks) {
    struct Case {
        ItemLook look;
        const char* text;
        int centre;  // the dot, or the ring's fill
        int ring;    // between the dot and the outline
    };
    // Only "T" has a dot, so for "F" the centre shows the fill. The cursor look changes the fill
    // from 4 to 7 and leaves the dot's colour alone.
    const Case cases[] = {
        {OptionButtonLook, "T", 14, 4},
        {OptionButtonLook, "F", 4, 4},
        {OptionButtonCursorLook, "T", 14, 7},
        {OptionButtonCursorLook, "F", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.look) + c.text);
        DrawScreen(InputScreen{});
        const int count = MouseShowCount();
        DrawItem(5, 3, c.look, c.text);
        EXPECT_EQ(MouseShowCount(), count);
        EXPECT_EQ(SurfacePixel(36, 54), c.centre);
        EXPECT_EQ(SurfacePixel(36, 48), c.ring);
    }
}

// A button whose text is neither "T" nor "F" gets an "X" in its normal look only.
TEST_F(ScreenDrawTest, UndecidedButtonIsMarked) {
    // Counts text-coloured pixels where the character would stand. The results are compared with
    // "F", which has neither dot nor mark, so whatever the ring itself adds there cancels out.
    auto marks = [](ItemLook look, const char* text) {
        DrawScreen(InputScreen{});
        DrawItem(5, 3, look, text);
        return CountColour(35, 48, 42, 55, 14);
    };
    EXPECT_GT(marks(OptionButtonLook, "X"), marks(OptionButtonLook, "F"));
    // A space is what Ins or Del leaves on a button, so this state can arise while editing.
    EXPECT_GT(marks(OptionButtonLook, " "), marks(OptionButtonLook, "F"));
    EXPECT_EQ(marks(OptionButtonCursorLook, "X"), marks(OptionButtonCursorLook, "F"));
}

class ScreenValueTest : public ScreenTest {
protected:
    // One number field with the text, then a text field and a button.
    void SetUp() override {
        ScreenTest::SetUp();
        OpenScreen("key Enter");
        // The items are filled in directly, without the parser, so that texts it would never
        // produce can be tried. Items count from 1, and the count must cover all three.
        screen.itemCount = 3;
        screen.items[1] = {1, 1, NumberField, ""};
        screen.items[2] = {1, 10, TextField, "12"};
        screen.items[3] = {1, 20, OptionButton, "T"};
    }

    // ReadScreenValues of field k with its trace: the message and the beep.
    double Read(int k, std::string& trace) {
        double value = 0;
        // The value comes out through the capture because Output itself returns the trace.
        trace = Output([&] { value = ReadScreenValues(screen, k); });
        return value;
    }

    InputScreen screen;
};

TEST_F(ScreenValueTest, NumbersAreReadWithSpacesIgnored) {
    // Spaces are dropped even between digits, so "1 2 . 5" reads as 12.5. A number too small for a
    // double, such as 1e-400, is accepted as 0, unlike one that is too large.
    const std::pair<const char*, double> cases[] = {
        {"1 2 . 5", 12.5}, {"0.1  ", 0.1},       {"5.", 5.0},     {".5", 0.5},
        {"1e5", 1e5},      {"-2.5E-3", -2.5e-3}, {"+3", 3.0},     {" 5", 5.0},
        {"1e+5", 1e5},     {"007", 7.0},         {"1e-400", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        screen.items[1].text = text;
        double value = -1;
        EXPECT_TRUE(ScreenFieldNumber(screen, 1, value));
        EXPECT_DOUBLE_EQ(value, expected);
        std::string trace;
        EXPECT_DOUBLE_EQ(Read(1, trace), expected);
        EXPECT_EQ(trace, "");
    }
}

TEST_F(ScreenValueTest, TextsThatAreNoNumbersAreReportedAndReadAsZero) {
    // The C library's own conversion would take "inf", "nan" and "0x1A", so these cases hold the
    // field to plain decimal notation.
    const char* cases[] = {
        "1.5x",  ".",   "+",   "-",    "",    "     ", "1e",    "e5",
        "1.2.3", "inf", "nan", "0x1A", "--1", "1,5",   "1e5.5",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        screen.items[1].text = text;
        double value = -1;
        EXPECT_FALSE(ScreenFieldNumber(screen, 1, value));
        EXPECT_EQ(value, -1) << "left alone";
        std::string trace;
        EXPECT_EQ(Read(1, trace), 0.0);
        // The field number is padded to two characters, hence the two spaces before the 1.
        EXPECT_NE(trace.find("message  INPUT SCREEN ERROR: Letters in Numeric field  1 \n"),
                  std::string::npos)
            << trace;
        EXPECT_NE(trace.find("beep"), std::string::npos) << trace;
    }
}

// A number too large for a real has no letters: it gets a message of its own.
TEST_F(ScreenValueTest, NumbersBeyondTheRangeOfARealAreReportedAsSuchAndReadAsZero) {
    for (const char* text : {"1e999", "-1e999", "1e400", "9 e 9999"}) {
        SCOPED_TRACE(text);
        screen.items[1].text = text;
        double value = -1;
        EXPECT_FALSE(ScreenFieldNumber(screen, 1, value));
        std::string trace;
        EXPECT_EQ(Read(1, trace), 0.0);
        // The whole trace is compared, so a second message about letters would fail here. "9 e
        // 9999" shows that the spaces are dropped before the range is judged.
        EXPECT_EQ(trace, "message  INPUT SCREEN ERROR: Number out of range in field  1 \nbeep\n");
    }
}

TEST_F(ScreenValueTest, OnlyNumberFieldsWithinTheScreenAreRead) {
    // Field 2 holds "12" and is still refused: the kind decides, not the text. The others lie
    // outside items 1 to 3, and 51 is also past the 50 items a screen may have, so the index has
    // to be checked before the item is looked at.
    const std::pair<int, const char*> cases[] = {
        {2, " 2"}, {3, " 3"}, {0, " 0"}, {4, " 4"}, {-1, "-1"}, {51, "51"},
    };
    for (const auto& [k, number] : cases) {
        SCOPED_TRACE(k);
        double value = -1;
        EXPECT_FALSE(ScreenFieldNumber(screen, k, value));
        std::string trace;
        EXPECT_EQ(Read(k, trace), 0.0);
        EXPECT_NE(trace.find(std::string("Letters in Numeric field ") + number + " \n"),
                  std::string::npos)
            << trace;
    }
}
