// zarkolt_play: runs our game data headless and writes pictures, for looking
// at the game while developing it.
//   zarkolt_play [super] [test] OUTDIR STEP...
// Steps: "f N" runs N frames, "p NAME" writes OUTDIR/NAME.png, "coin",
// "start1", "start2", "in HEX" sets the input byte, "ram ADDR" prints a byte,
// "poke ADDR HEX" sets one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    harness::Options options;
    size_t i = 0;
    // Any of the flags may come, in any order, before OUTDIR; "lives5" sets the lives switch to
    // setting 3, the five-ship one.
    while (i < a.size() && (a[i] == "super" || a[i] == "test" || a[i] == "lives5")) {
        if (a[i] == "super") options.super = true;
        if (a[i] == "test") options.testMode = true;
        if (a[i] == "lives5") options.dips.lives = 3;
        ++i;
    }
    // Without an OUTDIR the program ends with code 2 before the board starts.
    if (i >= a.size()) return 2;
    std::string dir = a[i++];
    harness::Start(options);
    // Only "f" steps advance this count, so the "ram" and "pc" lines are labelled with the frames
    // run so far.
    int frame = 0;
    // Each step takes its arguments from the words after it by advancing i; a word that names no
    // step is passed over.
    while (i < a.size()) {
        std::string step = a[i++];
        if (step == "f") {
            int n = std::atoi(a[i++].c_str());
            harness::RunFrames(n);
            frame += n;
        } else if (step == "p") {
            harness::WritePng(dir + "/" + a[i++] + ".png");
        } else if (step == "coin") {
            harness::AddCoin();
        } else if (step == "start1" || step == "start2") {
            // Prints whether the board took the start or refused it.
            std::printf("start %s\n", harness::PressStart(step == "start1" ? 1 : 2) ? "taken" : "refused");
        } else if (step == "in") {
            harness::SetInput(static_cast<uint8_t>(std::strtol(a[i++].c_str(), nullptr, 16)));
        } else if (step == "ram") {
            // Addresses and values are read as hex, and the cast keeps the low 16 bits: "18103"
            // reads as 0x8103.
            unsigned address = static_cast<unsigned>(std::strtol(a[i++].c_str(), nullptr, 16));
            std::printf("frame %d ram %04X = %02X\n", frame, address,
                        harness::ReadRam(static_cast<uint16_t>(address)));
        } else if (step == "poke") {
            unsigned address = static_cast<unsigned>(std::strtol(a[i++].c_str(), nullptr, 16));
            *zarkolt::Ram(static_cast<uint16_t>(address)) =
                static_cast<uint8_t>(std::strtol(a[i++].c_str(), nullptr, 16));
        } else if (step == "dump") {
            // "dump ADDR N" prints N bytes from ADDR, sixteen to a line: a space comes before each
            // byte in a line, a newline before bytes 16, 32 and so on, and nothing before the
            // first.
            unsigned address = static_cast<unsigned>(std::strtol(a[i++].c_str(), nullptr, 16));
            int count = std::atoi(a[i++].c_str());
            for (int k = 0; k < count; ++k)
                std::printf("%s%02X",
                            k % 16 ? " "
                            : k    ? "\n"
                                   : "",
                            harness::ReadRam(static_cast<uint16_t>(address + k)));
            std::printf("\n");
        } else if (step == "pc") {
            // "pc" prints the program counter of each of the three CPUs.
            std::printf("frame %d PC %04X %04X %04X\n", frame, zarkolt::Cpus[0].PC, zarkolt::Cpus[1].PC,
                        zarkolt::Cpus[2].PC);
        }
    }
    // The run ends with the traps' counts of loads and saves.
    std::printf("loads %d saves %d\n", harness::Traps.loads, harness::Traps.saves);
    return 0;
}
