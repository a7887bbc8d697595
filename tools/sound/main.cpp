// Renders one recipe file of content/sound/ and writes a table of what came out.

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "tools/sound/Mixdown.h"
#include "tools/sound/SoundFile.h"

namespace tendrio::synth {
namespace {

// The duration counts the frames of the finished signal, tail included, and the measured loudness
// stands beside the requested level for comparison.
std::string Describe(const Sound& sound, const Signal& signal) {
    const Levels levels = Measure(signal, sound.loopLength.has_value());
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << sound.file.string() << ": "
         << static_cast<float>(signal.size()) / SampleRate << " s, peak " << levels.peak << " dB, loudness "
         << levels.loudness << " dB (asked " << sound.level << ")\n";
    return line.str();
}

// Files are written as the loop goes, so an exception leaves the earlier sounds on disk but
// returns no report.
std::string RenderAll(const std::vector<Sound>& sounds, const std::filesystem::path& folder) {
    std::string report;
    for (const Sound& sound : sounds) {
        const Signal signal = MixDown(sound);
        WriteSoundFile(folder / sound.file, signal);
        report += Describe(sound, signal);
    }
    return report;
}

} // namespace
} // namespace tendrio::synth

int main(int argc, char** argv) {
    // The program name counts too, hence five. Wrong usage exits with 2, a failed run with 1.
    if (argc != 5) {
        std::fputs("usage: tendrio-render-sound RECIPES.json INSTRUMENTS.json OUTPUT-FOLDER REPORT.txt\n", stderr);
        return 2;
    }
    try {
        using namespace tendrio::synth;
        const std::string report = RenderAll(ReadRecipes(argv[1], argv[2]), argv[3]);
        // Opened after all sounds are done, so a run that throws leaves an existing report
        // untouched.
        std::ofstream(argv[4]) << report;
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
