/*
 * Each picture the player strip draws is decoded from PNG data built into the program, and every
 * accessor returns a freshly fetched juce::Image. Each one hands its data pointer and byte count
 * to one shared loader.
 */
#include "ComponentPlayerImages.h"

#include "ZarqImages.h"

namespace
{
juce::Image load(const char* data, int size)
{
    // JUCE's image cache keeps decoded images for a while, keyed on the data, so repeated calls
    // for the same picture can reuse the decoded one rather than decode the PNG again.
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

namespace ComponentPlayerImages
{
juce::Image begin() { return load(ZarqImages::begin_png, ZarqImages::begin_pngSize); }
juce::Image beginDown() { return load(ZarqImages::begindown_png, ZarqImages::begindown_pngSize); }
juce::Image startNormal() { return load(ZarqImages::startnormal_png, ZarqImages::startnormal_pngSize); }
juce::Image startDown() { return load(ZarqImages::startdown_png, ZarqImages::startdown_pngSize); }
juce::Image loopNormal() { return load(ZarqImages::loopnormal_png, ZarqImages::loopnormal_pngSize); }
juce::Image loopDown() { return load(ZarqImages::loopdown_png, ZarqImages::loopdown_pngSize); }
juce::Image recordNormal() { return load(ZarqImages::recordnormal_png, ZarqImages::recordnormal_pngSize); }
juce::Image recordDown() { return load(ZarqImages::recorddown_png, ZarqImages::recorddown_pngSize); }
juce::Image vuMeter() { return load(ZarqImages::vumetrev_png, ZarqImages::vumetrev_pngSize); }
} // namespace ComponentPlayerImages
