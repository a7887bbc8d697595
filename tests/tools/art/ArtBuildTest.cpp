/*
 * Runs the built art tool as a separate process on a small tree of drawings in a temporary folder,
 * then checks the index, pages and PNGs that it leaves, or its complaints. The fixture writes a
 * minimal valid set of inputs; a test changes some of them and calls Build again in the same
 * folder, so later builds see the output of earlier ones.
 */
#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/base/Files.h"

namespace tendrio {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class ArtBuild : public testing::Test {
protected:
    ArtBuild() {
        Write("flags/country.json", "[]");
        Write("art/Hero/_body.svg", "<rect width='10' height='20' fill='#111111'/>");
        WriteDrawing("Hero/idle", "<?include _body.svg?>");
        WriteDrawing("Ui/card");
    }

    void Write(const fs::path& file, std::string_view text) { WriteFileAtomically(In(file), text); }
    void WriteDrawing(const std::string& path, const std::string& body = "") {
        Write("art/" + path + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 20'>" + body + "</svg>");
    }
    fs::path In(const fs::path& file) const { return _folder.Path() / file; }
    // A missing file reads as empty text, so a failed expectation shows up as a mismatch and not
    // as an exception.
    std::string Read(const fs::path& file) const { return ReadFile(In(file)).value_or(""); }

    bool Build() {
        const fs::path tool = ContentPath("../bin/tendrio-art");
        // The tool runs inside the folder, so its relative arguments and the errors file land
        // there. Each run overwrites the errors of the one before.
        const auto command =
            fmt::format("cd '{}' && '{}' art flags png atlas 2>errors", In("").string(), tool.string());
        return std::system(command.c_str()) == 0;
    }

private:
    TemporaryFolder _folder;
};

TEST_F(ArtBuild, SettingsAndVariantsShapeTheSprites) {
    Write("art/Hero/folder.json", R"({"path": "Skins/{variant}_{name}", "scale": 1, "pivot": [0, 1],
                                      "variants": {"dark": {}, "red": {"#111111": "#ff0000"}}})");
    // The drawing's own scale of 2 must win over the folder's 1, while the folder's pivot still
    // applies.
    Write("art/Hero/idle.json", R"({"scale": 2})");
    Write("art/Ui/card.json", R"({"border": [1, 2, 3, 4]})");
    ASSERT_TRUE(Build()) << Read("errors");

    const std::string index = Read("atlas/sprites.index");
    // After the path come x, y, width, height, pivot, pixels per unit, scale and border. The 10 by
    // 20 drawing at scale 2 gives 20 by 40, and 8 8 is the margin of the page's first cell. The
    // card below has no scale of its own and comes out at 3, so 30 by 60.
    EXPECT_THAT(index, HasSubstr("\"Skins/dark_idle\" 8 8 20 40 0 1 1 2 0 0 0 0\n"));
    EXPECT_THAT(index, HasSubstr("\"Ui/card\" 8 8 30 60 0.5 0.5 1 3 1 2 3 4\n"));
    EXPECT_THAT(index, Not(HasSubstr("_body")));
    // The colour stands in the included _body.svg, so variants must recolour after includes are
    // resolved.
    EXPECT_THAT(Read("png/Skins/red_idle.svg"), HasSubstr("fill='#ff0000'"));
}

TEST_F(ArtBuild, OnlyWhatChangedIsRedone) {
    ASSERT_TRUE(Build());
    const std::string heroPage = Read("atlas/Hero.0.page");
    const auto cardTime = fs::last_write_time(In("png/Ui/card.png"));

    // Only the included file changes, so the tool has to follow the include to know that Hero/idle
    // is out of date.
    Write("art/Hero/_body.svg", "<circle r='8'/>");
    ASSERT_TRUE(Build());
    EXPECT_NE(Read("atlas/Hero.0.page"), heroPage);
    EXPECT_EQ(fs::last_write_time(In("png/Ui/card.png")), cardTime);

    fs::remove(In("art/Ui/card.svg"));
    ASSERT_TRUE(Build());
    EXPECT_THAT(Read("atlas/sprites.index"), Not(HasSubstr("card")));
    EXPECT_FALSE(fs::exists(In("atlas/Ui.0.page")));
}

TEST_F(ArtBuild, AFaultNamesItsFileAndField) {
    const std::pair<const char*, const char*> faults[] = {
        {R"({"pivot": 3})", "card.json: \"pivot\" must be [x, y]"},
        {R"({"scael": 3})", "card.json: unknown field \"scael\""},
        {R"({"scale": 900})", "card.svg: width and height times scale"},
        {R"({"path": "Hero/idle"})", "\"Hero/idle\" is also made by"},
    };
    for (const auto& [settings, complaint] : faults) {
        Write("art/Ui/card.json", settings);
        EXPECT_FALSE(Build());
        EXPECT_THAT(Read("errors"), HasSubstr(complaint));
    }

    fs::remove(In("art/Ui/card.json"));
    // Leaves a good picture of the card behind, so that the broken drawing below has an older
    // result that could be mistaken for its own.
    ASSERT_TRUE(Build());
    WriteDrawing("Ui/card", "<g>");
    EXPECT_FALSE(Build());
    EXPECT_FALSE(Build()) << "The failure must not pass for a finished picture";
    EXPECT_THAT(Read("errors"), HasSubstr("card.svg: is not a valid SVG"));
}

} // namespace
} // namespace tendrio
