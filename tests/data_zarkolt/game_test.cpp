// Our game data running headless on the ZARKOLT board: the attract mode
// against golden pictures, scripted games, the high-score save point, the
// lives switches, the test mode and the SUPER ZARKOLT edition; every frame
// they run is watched for a screen shown before it is whole.
//
// VELTO_UPDATE_GOLDEN=1 in the environment rewrites the golden pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "harness.h"
#include "tests/common/golden.h"
#include "tools/png/png_file.h"

namespace {

using harness::Picture;
using harness::ReadRam;

constexpr uint16_t StateByte = 0x8103;
constexpr uint16_t StartLock = 0x8023;
constexpr uint16_t Score1 = 0x8130;
constexpr uint16_t BgRequest = 0x7809, BgBuilt = 0x780B; // CPU 1 asks for a background, CPU 2 has built it
enum {
    Title = 0,
    Fleet = 1,
    Demo = 2,
    Scores = 3,
    Credit = 4,
    Ready = 5,
    Play = 6,
    Over = 8,
    Name = 9,
    Clear = 10
};

// The character code at text column x (0-26), row y (0-35).
uint8_t TextAt(int x, int y) {
    return ReadRam(uint16_t(0xC000 + 64 * (29 - x) + 4 + y));
}

std::string TextLine(int y) {
    std::string line;
    for (int x = 0; x < 27; ++x) {
        uint8_t c = TextAt(x, y);
        line += c < 10 ? char('0' + c) : c < 36 ? char('A' + c - 10) : c == 0x24 ? ' ' : '#';
    }
    return line;
}

// Every rendered frame shows one screen whole: while CPU 2 builds a
// background the picture is black; a screen's first frame after black shows
// all its text (the next frame adds none); over the flight every line of
// text lies on black and every plate in the middle carries its text. The
// watch starts with CPU 2's first background; the first frame that breaks it
// fails the test.
struct Watch {
    int frame = 0, state = -1;
    bool started = false, failed = false;
    bool dark = false;           // the frame before was black
    std::vector<bool> firstText; // the text of a screen's first frame, for the next one
} Watched;

bool FlightState(int state) {
    return state == Demo || state == Clear || (state >= Ready && state <= Over);
}

std::vector<bool> TextCells() {
    std::vector<bool> cells;
    for (int row = 0; row < 36; ++row)
        for (int col = 0; col < 27; ++col)
            cells.push_back(TextAt(col, row) != 0x24);
    return cells;
}

// Whether a plate (the blank sprite of set 1 in its black colours) between
// the score lines and the lives line has no text on it.
bool BarePlate() {
    for (int i = 0; i < 64; ++i) {
        int x = ReadRam(uint16_t(0x8780 + 2 * i)) + 1, attr = ReadRam(uint16_t(0x9780 + 2 * i));
        int y = (ReadRam(uint16_t(0x9781 + 2 * i)) << 8 | ReadRam(uint16_t(0x8781 + 2 * i))) - 40;
        if (!(attr & 0x80) || ReadRam(uint16_t(0xA780 + 2 * i)) < 0x40 ||
            ReadRam(uint16_t(0xA781 + 2 * i)) != 21 || y < 16 || y >= 272)
            continue;
        bool text = false;
        for (int row = y / 8; row < (y + (attr & 1 ? 32 : 16)) / 8; ++row)
            for (int col = std::max(0, (x - 2) / 8); col <= std::min(26, (x + (attr & 2 ? 31 : 15) - 2) / 8);
                 ++col)
                text |= TextAt(col, row) != 0x24;
        if (!text) return true;
    }
    return false;
}

// What is wrong with the picture just rendered; empty when nothing is.
// before: the state of the frame before (a new state's screen may come a
// frame after the state).
std::string ScreenMix(int before) {
    std::string mix;
    if (!Watched.firstText.empty()) {
        const std::vector<bool> now = TextCells();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] && !Watched.firstText[i]) mix = "text still coming after its screen showed";
        Watched.firstText.clear();
    }
    const bool building = ReadRam(BgBuilt) != ReadRam(BgRequest);
    const bool flight = FlightState(ReadRam(StateByte)) && FlightState(before);
    const bool dark = Watched.dark;
    Watched.dark = false;
    if (!building && !flight && !dark) return mix;
    const png_file::RgbPalette rgb = png_file::PaletteOf(harness::Face());
    auto black = [&rgb](uint8_t pen) { return rgb[pen] == png_file::RgbPalette::value_type{0, 0, 0}; };
    const std::vector<uint8_t> picture = Picture();
    if (std::all_of(picture.begin(), picture.end(), black)) {
        Watched.dark = true;
        return mix;
    }
    if (building) return "a picture over a background being built";
    if (dark) Watched.firstText = TextCells();
    if (!flight) return mix;
    const size_t width = size_t(harness::Face().pictureWidth);
    for (int row = 0; row < 36; ++row)
        for (int col = 0; col < 27; ++col) {
            if (TextAt(col, row) == 0x24) continue;
            std::set<uint8_t> colours; // the text's own and what lies under it
            for (size_t y = 8 * size_t(row); y < 8 * size_t(row) + 8; ++y)
                for (size_t x = 8 * size_t(col) + 2; x < 8 * size_t(col) + 10; ++x)
                    if (!black(picture[y * width + x])) colours.insert(picture[y * width + x]);
            if (colours.size() > 1)
                return "text off its plates at column " + std::to_string(col) + ", row " +
                       std::to_string(row);
        }
    return BarePlate() ? "a plate without its text" : mix;
}

// Runs count frames, each one watched.
void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        harness::RunFrames(1);
        ++Watched.frame;
        const int before = Watched.state;
        Watched.state = ReadRam(StateByte);
        Watched.started |= ReadRam(BgBuilt) != 0;
        if (Watched.failed || !Watched.started) continue;
        const std::string mix = ScreenMix(before);
        if (mix.empty()) continue;
        Watched.failed = true;
        ADD_FAILURE() << "frame " << Watched.frame << ", state " << Watched.state << ": " << mix;
    }
}

void StartBoard(const harness::Options& options) {
    Watched = {};
    harness::Start(options);
}

void ExpectGolden(const std::string& name) {
    EXPECT_TRUE(golden::Matches(harness::Face(), GOLDEN_DIR, name));
}

// Runs until the state byte reads state; false after limit frames.
bool RunUntilState(int state, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (ReadRam(StateByte) == state) return true;
        RunFrames(1);
    }
    return false;
}

// A fresh board through the first attract frames, a coin and a one-player
// start.
void StartOnePlayerGame(const harness::Options& options) {
    StartBoard(options);
    RunFrames(100);
    harness::AddCoin();
    RunFrames(20);
    ASSERT_TRUE(harness::PressStart(1));
}

// Weaves left and right with the fire button held.
void PlayWeaving(int rounds) {
    RunFrames(200);
    for (int i = 0; i < rounds && ReadRam(StateByte) != Over && ReadRam(StateByte) != Name; ++i) {
        harness::SetInput(zarkolt::InputLeft | zarkolt::InputButton1);
        RunFrames(40);
        harness::SetInput(zarkolt::InputRight | zarkolt::InputButton1);
        RunFrames(40);
    }
    harness::SetInput(0);
}

TEST(ZarkoltGame, AttractMatchesTheGoldenPictures) {
    StartBoard({});
    // Each page some frames after it begins.
    const struct {
        int state, after;
        const char* name;
    } shots[] = {{Title, 200, "title"}, {Fleet, 200, "fleet"}, {Demo, 500, "demo"}, {Scores, 100, "scores"}};
    for (const auto& shot : shots) {
        ASSERT_TRUE(RunUntilState(shot.state, 3000)) << shot.name;
        RunFrames(shot.after);
        ExpectGolden(shot.name);
    }
}

TEST(ZarkoltGame, AttractRunsForeverTheSameWayAndMakesSound) {
    StartBoard({});
    std::set<int> states;
    for (int i = 0; i < 6000; ++i) {
        RunFrames(1);
        states.insert(ReadRam(StateByte));
        ASSERT_EQ(ReadRam(StartLock), 0) << "frame " << i;
    }
    EXPECT_EQ(states, (std::set<int>{Title, Fleet, Demo, Scores}));
    std::vector<uint8_t> first = Picture();
    harness::SoundLog sounds = harness::Sounds;
    EXPECT_GT(sounds.voicePlays[0], 0);
    EXPECT_GT(sounds.voicePlays[1], 0);
    EXPECT_GT(sounds.voicePlays[2], 0);
    EXPECT_GT(sounds.samplePlays[1] + sounds.samplePlays[2], 0);
    // Without the traps (as the screen savers run it) the same pictures come.
    harness::Options saver;
    saver.traps = false;
    StartBoard(saver);
    RunFrames(6000);
    EXPECT_EQ(Picture(), first);
    // The pages go on whatever CPU 2 does: stopped on the title, the fleet
    // page still shows after a second and gives way to the demo after its
    // 420 frames (unwatched: the backgrounds never come).
    StartBoard({});
    RunFrames(100);
    zarkolt::Cpus[zarkolt::Cpu2].running = 0;
    int fleet = 0;
    std::string heading;
    for (int i = 0; i < 1000 && ReadRam(StateByte) != Demo; ++i) {
        harness::RunFrames(1);
        fleet += ReadRam(StateByte) == Fleet;
        if (fleet == 70) heading = TextLine(4);
    }
    EXPECT_EQ(heading.substr(6, 15), "THE ENEMY FLEET");
    EXPECT_EQ(ReadRam(StateByte), Demo);
    EXPECT_LE(fleet, 425); // the 420 frames and the change of screen
}

// Over one round of the attract mode the picture uses every form, both
// sprite sets, the blank sprite, the screen edges, overlaps, tile flips,
// tiles 256-511, both colour halves and every scroll (every character colour
// is on the test screen's palette page).
TEST(ZarkoltGame, AttractShowsEveryBoardFeature) {
    StartBoard({});
    std::set<int> forms, scrolls;
    bool set1 = false, sets23 = false, blank = false, yHigh = false, leftEdge = false, rightEdge = false,
         topEdge = false, overlap = false, flips[4] = {}, highTiles = false, upperHalf = false;
    for (int frame = 0; frame < 2700; ++frame) {
        RunFrames(1);
        scrolls.insert(zarkolt::ScrollValue);
        struct Box {
            int x, y, w, h;
        };
        std::vector<Box> boxes;
        for (int i = 0; i < 64; ++i) {
            int x = ReadRam(uint16_t(0x8780 + 2 * i)), attr = ReadRam(uint16_t(0x9780 + 2 * i));
            int y = ReadRam(uint16_t(0x9781 + 2 * i)) << 8 | ReadRam(uint16_t(0x8781 + 2 * i));
            int code = ReadRam(uint16_t(0xA780 + 2 * i));
            if (y < 25 || y > 327) continue; // hidden
            forms.insert(attr & 15);
            (attr & 0x80 ? set1 : sets23) = true;
            blank |= (attr & 0x80) && code >= 0x40;
            yHigh |= y >= 256;
            leftEdge |= ((x + 1) & 255) < 16;
            rightEdge |= ((x + 1) & 255) > 224 && ((x + 1) & 255) < 240;
            topEdge |= y < 40;
            boxes.push_back({(x + 1) & 255, y, attr & 2 ? 32 : 16, attr & 1 ? 32 : 16});
        }
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                overlap |= std::abs(boxes[a].x - boxes[b].x) < 16 && std::abs(boxes[a].y - boxes[b].y) < 16;
        if (frame % 50) continue;
        for (int r = 2; r < 30; ++r)
            for (int m = 0; m < 64; ++m) {
                uint8_t attr = ReadRam(uint16_t(0xB800 + 64 * r + m)),
                        code = ReadRam(uint16_t(0xC800 + 64 * r + m));
                flips[attr >> 6] = true;
                highTiles |= attr & 1;
                upperHalf |= code & 0x80;
            }
    }
    EXPECT_EQ(forms.size(), 16u);
    EXPECT_TRUE(set1 && sets23 && blank && yHigh && overlap);
    EXPECT_TRUE(leftEdge && rightEdge && topEdge);
    EXPECT_TRUE(flips[0] && flips[1] && flips[2] && flips[3]);
    EXPECT_TRUE(highTiles && upperHalf);
    EXPECT_EQ(scrolls.size(), 512u);
}

TEST(ZarkoltGame, ScriptedGameScoresAndEnds) {
    StartOnePlayerGame({});
    PlayWeaving(20);
    unsigned score = ReadRam(Score1) << 16 | ReadRam(Score1 + 1) << 8 | ReadRam(Score1 + 2);
    EXPECT_GT(score, 0u);
    ASSERT_TRUE(RunUntilState(Title, 60 * 60 * 2) || ReadRam(StateByte) == Scores);
    EXPECT_EQ(ReadRam(StartLock), 0);
}

TEST(ZarkoltGame, DoingNothingEndsTheGameWithinAMinute) {
    for (bool super : {false, true}) {
        harness::Options options;
        options.super = super;
        options.dips.lives = 3; // five ships, the most
        StartOnePlayerGame(options);
        RunFrames(1);
        EXPECT_NE(ReadRam(StartLock), 0);
        EXPECT_FALSE(harness::PressStart(1)); // locked during play
        EXPECT_TRUE(RunUntilState(Over, 60 * 60)) << (super ? "SUPER ZARKOLT" : "ZARKOLT");
    }
}

TEST(ZarkoltGame, NewHighScoreReachesTheSavePoint) {
    StartOnePlayerGame({});
    PlayWeaving(60);
    // Fire and the stick (up and left) still held from the game.
    harness::SetInput(zarkolt::InputUp | zarkolt::InputLeft | zarkolt::InputButton1);
    ASSERT_TRUE(RunUntilState(Name, 60 * 60)) << "the score did not enter the table";
    EXPECT_EQ(harness::Traps.saves, 0);
    for (int i = 0; i < 20 && TextLine(23).substr(2, 9) != "TIME LEFT"; ++i) // the screen built
        RunFrames(1);
    EXPECT_EQ(TextLine(23).substr(2, 9), "TIME LEFT"); // the seconds left at column 14
    EXPECT_EQ(TextLine(23).substr(14, 2), "20");
    auto press = [](uint8_t input, int frames) {
        harness::SetInput(input);
        RunFrames(frames);
        harness::SetInput(0);
        RunFrames(2);
    };
    // Everything let go as the screen opens, then up and fire pushed again
    // within its first half second (hammered from the game) and held on past
    // it: moves nothing.
    harness::SetInput(0);
    RunFrames(10);
    harness::SetInput(zarkolt::InputUp | zarkolt::InputButton1);
    RunFrames(40);
    EXPECT_EQ(TextLine(12).substr(12, 3), "A  ") << "the stick from the game moved";
    for (int i = 0; i < 20; ++i) { // fire hammered on for two seconds
        harness::SetInput(0);
        RunFrames(4);
        harness::SetInput(zarkolt::InputButton1);
        RunFrames(2);
    }
    EXPECT_EQ(TextLine(12).substr(12, 3), "A  ") << "fire from the game took a letter";
    EXPECT_EQ(TextLine(23).substr(14, 2), "18");
    harness::SetInput(0);
    RunFrames(30); // up for half a second: the next press counts
    // Initials: up held for a fifth of a second moves one letter (B); held
    // for half a second it moves again (D); down (C), right; right again
    // (C), left back and up (D); button 1 takes it, then button 1 takes the
    // third (D).
    press(zarkolt::InputUp, 12);
    EXPECT_EQ(TextLine(12).substr(12, 3), "B  ");
    press(zarkolt::InputUp, 31);
    EXPECT_EQ(TextLine(12).substr(12, 3), "D  ");
    press(zarkolt::InputDown, 2);
    press(zarkolt::InputRight, 2);
    press(zarkolt::InputRight, 2);
    EXPECT_EQ(TextLine(12).substr(12, 3), "CCC");
    press(zarkolt::InputLeft, 2);
    EXPECT_EQ(TextLine(12).substr(12, 3), "CC ");
    press(zarkolt::InputUp, 2);
    press(zarkolt::InputButton1, 2);
    press(zarkolt::InputButton1, 2);
    RunFrames(5);
    ASSERT_EQ(harness::Traps.saves, 1);
    ASSERT_EQ(harness::Traps.saved.size(), 83u);
    // The saved record holds the player's score in the table.
    bool found = false;
    for (int entry = 0; entry < 10; ++entry) {
        const uint8_t* e = &harness::Traps.saved[3 + 8 * entry];
        if (e[0] == ReadRam(Score1) && e[1] == ReadRam(Score1 + 1) && e[2] == ReadRam(Score1 + 2))
            found = true;
    }
    EXPECT_TRUE(found);
    const uint8_t initials[3] = {0x0C, 0x0D, 0x0D}; // "CDD"
    bool named = false;
    for (int entry = 0; entry < 10; ++entry)
        named |= std::equal(initials, initials + 3, &harness::Traps.saved[3 + 8 * entry + 3]);
    EXPECT_TRUE(named);
    EXPECT_EQ(harness::Traps.loads, 1);
    EXPECT_TRUE(RunUntilState(Scores, 100));
}

TEST(ZarkoltGame, TwoPlayersTakeTurns) {
    StartBoard({});
    RunFrames(100);
    harness::AddCoin();
    harness::AddCoin();
    RunFrames(20);
    ASSERT_TRUE(harness::PressStart(2));
    RunFrames(20);
    EXPECT_EQ(ReadRam(0x8106), 2); // players
    EXPECT_EQ(zarkolt::InputState.credits, 0);
    bool secondPlayed = false;
    for (int i = 0; i < 60 * 60 && !secondPlayed; ++i) {
        RunFrames(1);
        secondPlayed = ReadRam(0x8107) == 1 && ReadRam(StateByte) == Play;
    }
    EXPECT_TRUE(secondPlayed);
    EXPECT_TRUE(RunUntilState(Over, 60 * 60 * 2));
}

TEST(ZarkoltGame, LivesSwitchChangesTheShipsShown) {
    // Settings index: "1", "2", "3", "5" ships; one ship is in play, the rest show.
    const int shown[4] = {0, 1, 2, 4};
    for (uint32_t lives = 0; lives < 4; ++lives) {
        harness::Options options;
        options.dips.lives = lives;
        StartOnePlayerGame(options);
        RunFrames(60);
        int ships = 0;
        for (int x = 0; x < 10; ++x)
            ships += TextAt(x, 35) == 0x46;
        EXPECT_EQ(ships, shown[lives]) << "lives setting " << lives;
    }
}

TEST(ZarkoltGame, TestModeShowsTheTestScreenUntilTheSwitchIsOff) {
    harness::Options options;
    options.testMode = true;
    StartBoard(options);
    RunFrames(60);
    EXPECT_EQ(TextLine(1).substr(6, 9), "TEST MODE");
    // The palette page shows every character colour; no text lies on the
    // grid or the bars (the background's map byte 2 lower, tile 0 is black).
    std::set<int> colours;
    for (int r = 2; r <= 30; ++r)
        for (int c = 4; c < 40; ++c) {
            uint8_t code = ReadRam(uint16_t(0xC000 + 64 * r + c));
            if (code == 0x24) continue;
            colours.insert(ReadRam(uint16_t(0xB000 + 64 * r + c)) & 63);
            if (code != 0x40) {
                EXPECT_EQ(ReadRam(uint16_t(0xC800 + 64 * r + c - 2)), 0) << "text on the pattern";
            }
        }
    EXPECT_EQ(colours.size(), 64u);
    EXPECT_EQ(TextLine(4).substr(23, 2), "OK");       // the ROM sum
    EXPECT_EQ(TextLine(9).substr(14, 8), "33333333"); // the default switches
    harness::SetInput(zarkolt::InputButton2);
    RunFrames(2);
    EXPECT_EQ(TextLine(13).substr(16, 4), "DOWN");
    EXPECT_EQ(TextLine(11).substr(16, 2), "0F");
    // The colour pattern: a band of colour bars and a grid behind the palette.
    EXPECT_EQ(ReadRam(0xC800 + 64 * 10 + 30), 9);
    EXPECT_EQ(ReadRam(0xC800 + 64 * 10 + 22), 1);
    RunFrames(600); // the sound test goes through the voices and samples
    EXPECT_GT(harness::Sounds.samplePlays[0], 0);
    EXPECT_GT(harness::Sounds.samplePlays[1], 0);
    EXPECT_GT(harness::Sounds.samplePlays[2], 0);
    // The switch off (the frame does not reset): the game starts over by
    // itself and coins count again.
    zarkolt::InputState.testMode = 0;
    ASSERT_TRUE(RunUntilState(Title, 200));
    RunFrames(30);
    EXPECT_EQ(TextLine(1).find("TEST"), std::string::npos);
    harness::AddCoin();
    EXPECT_TRUE(RunUntilState(Credit, 10));
}

TEST(ZarkoltGame, HighScoreFollowsTheScoreOncePassed) {
    harness::Options options;
    StartOnePlayerGame(options);
    RunFrames(200);
    // A score of 12,340 put where the game keeps it; the next hit shows it.
    *zarkolt::Ram(Score1) = 0x01;
    *zarkolt::Ram(Score1 + 1) = 0x23;
    *zarkolt::Ram(Score1 + 2) = 0x40;
    EXPECT_EQ(TextLine(1).substr(10, 6), " 10000");
    for (int i = 0; i < 200 && ReadRam(Score1 + 1) == 0x23 && ReadRam(StateByte) == Play; ++i) {
        harness::SetInput(zarkolt::InputButton1);
        RunFrames(4);
        harness::SetInput(0);
        RunFrames(4);
    }
    ASSERT_NE(ReadRam(Score1 + 1), 0x23) << "nothing was hit";
    EXPECT_EQ(TextLine(1).substr(10, 3), " 12");
    EXPECT_EQ(TextLine(1).substr(0, 6), TextLine(1).substr(10, 6)); // the same number
}

TEST(ZarkoltGame, SuperEditionIsTheRevisedGame) {
    harness::Options options;
    options.super = true;
    StartBoard(options);
    RunFrames(300);
    EXPECT_EQ(TextLine(11).substr(9, 9), "# SUPER #"); // "- SUPER -"
    ExpectGolden("super-title");
    // A round of the attract mode, every change of screen watched.
    ASSERT_TRUE(RunUntilState(Scores, 3000));
    ASSERT_TRUE(RunUntilState(Title, 1000));
    // Coins count from the first frames: no idle replies are needed.
    harness::AddCoin();
    RunFrames(5);
    EXPECT_EQ(ReadRam(StateByte), Credit);
    ASSERT_TRUE(harness::PressStart(1));
    RunFrames(400);
    ExpectGolden("super-play");
}

} // namespace
