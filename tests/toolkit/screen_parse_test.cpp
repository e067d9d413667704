// screen_parse_test.cpp - the input-screen description language and its limits.
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

// An item as the parser should leave it. For a label the column is that of its first character,
// one past the opening quote.
struct Expected {
    int row;
    int column;
    int kind;
    std::string text;
};

// Parses the lines into a fresh screen.
InputScreen Parse(const std::vector<std::string>& lines) {
    // The row of an item is the index of its line, counted from 1, so an empty string in the list
    // still takes up a row.
    for (size_t i = 0; i < lines.size(); ++i) Tavolin.ScreenLines[i + 1] = lines[i];
    InputScreen screen;
    AddScreenLine(screen, static_cast<int>(lines.size()));
    return screen;
}

void ExpectItems(const InputScreen& screen, const std::vector<Expected>& items) {
    // A wrong count ends only this helper, before items that do not exist are compared; the
    // calling test goes on.
    ASSERT_EQ(screen.itemCount, static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        const ScreenItem& item = screen.items[i + 1];
        EXPECT_EQ(item.row, items[i].row);
        EXPECT_EQ(item.column, items[i].column);
        EXPECT_EQ(item.kind, items[i].kind);
        EXPECT_EQ(item.text, items[i].text);
    }
}

}  // namespace

using ScreenParseTest = ScreenTest;

TEST_F(ScreenParseTest, DataScreenLine) {
    // Twelve spaces and a quote put the label at column 14. Its 27 characters, the closing quote
    // and a space put the number at column 43, and each "+" after the digits reserves one more
    // space.
    const std::string line =
        std::string(12, ' ') + "\"Mass of Bob           m  = \" 0.1++ \"kg\"" + std::string(6, ' ');
    ASSERT_EQ(line.size(), 58u);
    InputScreen screen;
    // Leftovers of an earlier session, set so that the checks at the end prove that parsing clears
    // them.
    screen.lastField = 4;
    screen.endKey = "escape";
    Tavolin.ScreenLines[1] = line;
    AddScreenLine(screen, 1);
    ExpectItems(screen, {{1, 43, NumberField, "0.1  "},
                         {1, 14, Label, "Mass of Bob           m  = "},
                         {1, 50, Label, "kg"}});
    EXPECT_EQ(screen.reserved, 0);
    EXPECT_EQ(screen.lastField, 0);
    EXPECT_EQ(screen.endKey, " ");
}

TEST_F(ScreenParseTest, OneLineCases) {
    struct Case {
        const char* line;
        std::vector<Expected> items;
    };
    // The first character decides the kind: a digit or sign starts a number, a letter or "@" a
    // text, "#" a button. A field then runs to the next space, so the quotes in 5"x" belong to it.
    // "+" and "@" become spaces, and characters that can start nothing are skipped.
    const Case cases[] = {
        {"\"\"", {{1, 2, Label, ""}}},
        {"#t", {{1, 1, OptionButton, "T"}}},
        {"#f", {{1, 1, OptionButton, "F"}}},
        {"  #X", {{1, 3, OptionButton, "X"}}},
        {"#", {{1, 1, OptionButton, ""}}},
        {"#tx #", {{1, 1, OptionButton, "T"}, {1, 5, OptionButton, ""}}},
        {"+5", {{1, 1, NumberField, " 5"}}},
        {"-2.5", {{1, 1, NumberField, "-2.5"}}},
        {"+++++", {{1, 1, NumberField, "     "}}},
        {"ab@@ @x", {{1, 1, TextField, "ab  "}, {1, 6, TextField, " x"}}},
        {"x = 5", {{1, 1, TextField, "x"}, {1, 5, NumberField, "5"}}},
        {"5= \"u\"", {{1, 1, NumberField, "5="}, {1, 5, Label, "u"}}},
        {"\"kg\"1", {{1, 5, NumberField, "1"}, {1, 2, Label, "kg"}}},
        {"5\"x\"", {{1, 1, NumberField, "5\"x\""}}},
        {"\"open to the end ", {{1, 2, Label, "open to the end "}}},
        {"\"a\" Z 1 \"b\" #t",
         {{1, 5, TextField, "Z"},
          {1, 7, NumberField, "1"},
          {1, 13, OptionButton, "T"},
          {1, 2, Label, "a"},
          {1, 10, Label, "b"}}},
        {"! $ % & ' ( ) * : ; < = > ? { | } ~ \x7f \xc3\xa9", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectItems(Parse({c.line}), c.items);
    }
}

TEST_F(ScreenParseTest, FieldsComeFirstInReadingOrderThenLabels) {
    // The item index is the field number the editor uses, so a label placed between fields must
    // not shift it.
    const InputScreen screen = Parse({"\"a\" x \"b\"", "", "#t \"c\" 7"});
    ExpectItems(screen, {{1, 5, TextField, "x"},
                         {3, 1, OptionButton, "T"},
                         {3, 8, NumberField, "7"},
                         {1, 2, Label, "a"},
                         {1, 8, Label, "b"},
                         {3, 5, Label, "c"}});
}

TEST_F(ScreenParseTest, LabelsOnly) {
    ExpectItems(Parse({"\"one\" \"two\"", "  \"three\""}),
                {{1, 2, Label, "one"}, {1, 8, Label, "two"}, {2, 4, Label, "three"}});
}

TEST_F(ScreenParseTest, LinesAreCutTo80Characters) {
    // Only the first digit falls on column 80; the other four are cut off.
    ExpectItems(Parse({std::string(79, ' ') + "12345"}), {{1, 80, NumberField, "1"}});
}

TEST_F(ScreenParseTest, CountBelowOneParsesNothing) {
    for (int n : {0, -3}) {
        // Filled with two items first, so that a count of 0 afterwards shows the screen was
        // cleared and not just left alone.
        InputScreen screen = Parse({"abc \"x\""});
        Tavolin.ScreenLines[1] = "abc";
        AddScreenLine(screen, n);
        EXPECT_EQ(screen.itemCount, 0);
        EXPECT_EQ(screen.endKey, " ");
    }
}

TEST_F(ScreenParseTest, TwentyFiveLinesAndFiftyItemsAreAccepted) {
    std::string row;
    // 25 buttons of three characters take 75 columns, within the 80 that are read. Two such rows
    // give exactly 50 items, the last of them in row 25.
    for (int i = 0; i < 25; ++i) row += "#t ";
    std::vector<std::string> lines(25);
    lines[0] = row;
    lines[24] = row;
    const InputScreen screen = Parse(lines);
    EXPECT_EQ(screen.itemCount, 50);
    EXPECT_EQ(screen.items[50].row, 25);
}

// Each limit ends the program through the fatal-error path, with its own message.
TEST_F(ScreenParseTest, MoreThan25LinesOrMoreThan50ItemsIsFatal) {
    struct Case {
        int lines;
        int itemsPerLine;
        const char* message;
    };
    // Each case breaks one limit only: 26 lines without items, and 3 times 17, or 51, items on few
    // lines.
    const Case cases[] = {
        {26, 0, "message Input screen has more than 25 lines"},
        {3, 17, "message Input screen has more than 50 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The fatal message waits for a key. Without one the script would run out and the status
        // would be a different one.
        OpenScreen("key Enter");
        std::string row;
        for (int i = 0; i < c.itemsPerLine; ++i) row += "#t ";
        // Stops at 25 even for the case of 26, where the excess lies in the count alone.
        for (int i = 1; i <= 25; ++i) Tavolin.ScreenLines[i] = row;
        InputScreen screen;
        int status = -1;
        const std::string trace =
            Output([&] { status = EndStatus([&] { AddScreenLine(screen, c.lines); }); });
        EXPECT_EQ(status, ExitFatal);
        EXPECT_NE(trace.find(c.message), std::string::npos) << trace;
        TearDown();
    }
}
