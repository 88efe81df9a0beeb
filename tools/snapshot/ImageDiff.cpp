// Compares two PNG images pixel by pixel, for the check that the images in docs/ are those the code draws.
//
//   korvid_image_diff EXPECTED.png ACTUAL.png [LEVELS] [PERCENT]
//
// A pixel differs when any of its channels differs by more than LEVELS (default 8 of 255: anti-aliasing and
// font hinting of another FreeType build stay below it). Exits 1 when the sizes differ or more than PERCENT
// (default 0.5) of the pixels differ, 0 otherwise, and prints what it found either way.

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <iostream>

namespace
{
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (
        std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
        std::abs ((int) a.getBlue() - (int) b.getBlue()), std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3 || argc > 5)
    {
        std::cerr << "usage: korvid_image_diff EXPECTED.png ACTUAL.png [LEVELS] [PERCENT]\n";
        return 2;
    }
    const juce::File expectedFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File actualFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const int levels = argc > 3 ? juce::String (argv[3]).getIntValue() : 8;
    const double percent = argc > 4 ? juce::String (argv[4]).getDoubleValue() : 0.5;

    const auto expected = juce::ImageFileFormat::loadFrom (expectedFile);
    const auto actual = juce::ImageFileFormat::loadFrom (actualFile);
    if (! expected.isValid() || ! actual.isValid())
    {
        std::cerr << "cannot read " << (expected.isValid() ? argv[2] : argv[1]) << "\n";
        return 2;
    }
    const auto name = expectedFile.getFileName();
    if (expected.getBounds() != actual.getBounds())
    {
        std::cout << name << ": " << expected.getWidth() << " x " << expected.getHeight() << " committed, "
                  << actual.getWidth() << " x " << actual.getHeight() << " drawn\n";
        return 1;
    }

    juce::int64 differing = 0;
    juce::Rectangle<int> where;
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            if (channelDistance (expected.getPixelAt (x, y), actual.getPixelAt (x, y)) > levels)
            {
                where = differing++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
            }
    const auto total = (double) expected.getWidth() * expected.getHeight();
    const auto share = 100.0 * (double) differing / total;
    std::cout << name << ": " << differing << " pixels (" << juce::String (share, 3) << " %) differ by more than "
              << levels << " levels";
    if (differing > 0)
        std::cout << ", within " << where.toString();
    std::cout << "\n";
    return share > percent ? 1 : 0;
}
