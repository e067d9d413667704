// readout_test.cpp - "Values": the read-out line for clicks inside the graphs of the page
// shown, the clicks that end it, and the notice without a mouse.
#include <string>
#include <vector>

#include "graphs_fixture.h"
#include "support/program_end.h"

namespace {

const std::string Instruction =
    "message Click inside one of the graphs to measure coordinates, outside to EXIT";

struct Click {
    int x, y;
};

struct ReadoutCase {
    GraphPage page;
    std::vector<Click> clicks;  // the read-out then ends with a click between the graphs
    std::vector<std::string> lines;
};

class ReadoutFixture : public GraphsTest {
protected:
    // The script lines of the clicks.
    static std::string ClickScript(const std::vector<Click>& clicks) {
        std::string script;
        for (const Click& c : clicks)
            script += "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        return script;
    }

    // The messages of one read-out on the page of a resting pendulum.
    std::vector<std::string> Measure(GraphPage page, const std::string& script, bool mouse = true) {
        Start(script, mouse);
        Run(0, 0, 0);
        DrawGraphPage(page);
        testing::internal::CaptureStdout();
        const int status = EndStatus([] { MeasureGraphs(); });
        if (status != -1)
            ADD_FAILURE() << "the read-out waited on after the script, status " << status;
        return MessageLines(testing::internal::GetCapturedStdout());
    }
};

class ReadoutTest : public ReadoutFixture, public ::testing::WithParamInterface<ReadoutCase> {};

// Each click inside a graph, its edge pixels included, shows the point with the names and
// units of that graph; the message line is cleared at the end.
TEST_P(ReadoutTest, ReadoutLines) {
    const ReadoutCase& c = GetParam();
    std::vector<Click> clicks = c.clicks;
    clicks.push_back(c.page == TimePage ? Click{300, 180} : Click{300, 140});
    std::vector<std::string> expected = {Instruction};
    for (const std::string& line : c.lines) expected.push_back("message " + line);
    expected.push_back("message");
    EXPECT_EQ(Measure(c.page, ClickScript(clicks)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, ReadoutTest,
    ::testing::Values(
        ReadoutCase{TimePage, {{38, 34}}, {"      t = 0.000 s  :   theta = 1.000 rad"}},
        ReadoutCase{TimePage, {{338, 101}}, {"      t = 9.983 s  :   theta = 0.000 rad"}},
        ReadoutCase{
            TimePage,
            {{639, 311}, {38, 455}, {639, 168}},
            {"      t = 20.000 s  :   omega = -1.000 rad/s", "      t = 0.000 s  :   E = -1.000 J",
             "      t = 20.000 s  :   theta = -1.000 rad"}},
        ReadoutCase{PhasePage, {{64, 153}}, {"      theta = -1.000 rad  :   L = 1.000 kg m^2/s"}},
        ReadoutCase{PhasePage, {{639, 431}}, {"      theta = 1.000 rad  :   t = 0.000 s"}},
        ReadoutCase{PhasePage, {{479, 34}}, {"      t = 20.000 s  :   L = 1.000 kg m^2/s"}}),
    [](const testing::TestParamInfo<ReadoutCase>& info) {
        std::string name = PageName(info.param.page);
        for (const Click& c : info.param.clicks)
            name += "At" + std::to_string(c.x) + "x" + std::to_string(c.y);
        return name;
    });

struct EndCase {
    GraphPage page;
    Click click;
    const char* where;
};

class ReadoutEndTest : public ReadoutFixture, public ::testing::WithParamInterface<EndCase> {};

// A click outside the graphs of the page shown ends the read-out at once.
TEST_P(ReadoutEndTest, ClickOutsideEnds) {
    const EndCase& c = GetParam();
    EXPECT_EQ(Measure(c.page, ClickScript({c.click})),
              (std::vector<std::string>{Instruction, "message"}))
        << c.where;
}

INSTANTIATE_TEST_SUITE_P(
    Outside, ReadoutEndTest,
    ::testing::Values(EndCase{TimePage, {300, 180}, "between viewports 1 and 2"},
                      EndCase{TimePage, {300, 10}, "on the menu strip"},
                      EndCase{TimePage, {300, 169}, "one row below viewport 1"},
                      EndCase{TimePage, {37, 100}, "one column left of viewport 1"},
                      EndCase{TimePage, {300, 470}, "below viewport 3"},
                      EndCase{PhasePage, {575, 80}, "in the pendulum's viewport 7"},
                      EndCase{PhasePage, {495, 300}, "between viewports 4 and 5"},
                      EndCase{PhasePage, {300, 140}, "between viewports 6 and 4"},
                      EndCase{PhasePage, {300, 445}, "where viewport 3 lies on page 1"}),
    [](const testing::TestParamInfo<EndCase>& info) {
        return PageName(info.param.page) + ReadableName(info.param.where);
    });

// Without a mouse a notice waits for a key and the read-out ends without a click.
TEST_F(ReadoutFixture, WithoutMouse) {
    const std::vector<std::string> lines = Measure(TimePage, "key a\n", false);
    EXPECT_FALSE(Tavolin.MousePresent);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "message The read-out needs a mouse. Press a key to return to the menu.",
                         "message"}));
    EXPECT_EQ(PeekKeyCode(), -1);
}

}  // namespace
