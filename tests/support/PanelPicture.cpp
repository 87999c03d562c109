/*
 * Small checks and output for rendered panel images: a row scan for bright pixels and writing a
 * PNG beside the test binary.
 */
#include "PanelPicture.h"

namespace zarqtest
{
bool brightPixelInRow(const juce::Image& image, int y, int x0, int x1)
{
    // Half-open range: x0 >= x1 scans nothing and gives false.
    for (int x = x0; x < x1; ++x)
        if (image.getPixelAt(x, y).getBrightness() > 0.8f)
            return true;
    return false;
}

::testing::AssertionResult keepPictureBesideTheTests(const juce::Image& image, const char* fileName)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    const auto file = folder.getChildFile(fileName);
    // A FileOutputStream appends to an existing file, so an old picture is deleted first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (! out.openedOk())
        return ::testing::AssertionFailure() << "cannot open " << file.getFullPathName();
    if (! juce::PNGImageFormat().writeImageToStream(image, out))
        return ::testing::AssertionFailure() << "cannot write " << file.getFullPathName();
    return ::testing::AssertionSuccess();
}
} // namespace zarqtest
