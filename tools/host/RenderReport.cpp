/*
 * Turns rendered audio into a report. findSoundEvents splits one channel into bursts kept apart by
 * short silences and keeps each burst's loudest sample. drawRenderPicture draws an input lane and
 * an output lane per channel on a dB scale, with echo marks at times measured from the input
 * burst. Both use the toDb and finitePeak helpers, so non-finite samples are ignored when levels
 * are measured but painted as red columns in the picture. writePng encodes an image to PNG in
 * memory and only then hands the bytes to writeFileReplacing, so a failed encoding leaves the
 * target file as it was.
 */
#include "RenderReport.h"

#include "HostSession.h"

#include <algorithm>
#include <cmath>

namespace ombrel::host
{
namespace
{
    // Lowest level the lanes show: a column whose peak is at or below -60 dBFS draws nothing, and
    // each lane's half-height spans -60 to 0 dB.
    constexpr float pictureFloorDb = -60.0f;

    // Zero gain maps to -100 dB, so silent ranges stay finite and below every threshold used here.
    float toDb (float gain) { return juce::Decibels::gainToDecibels (gain, -100.0f); }

    /** The peak of the finite samples in [start, end). */
    float finitePeak (const float* samples, int start, int end)
    {
        // Starts at zero, so an empty range, or one holding only non-finite samples, reports 0,
        // which toDb turns into -100 dB.
        float peak = 0.0f;
        for (int i = start; i < end; ++i)
            if (std::isfinite (samples[i]))
                peak = std::max (peak, std::abs (samples[i]));
        return peak;
    }

    bool hasNonFinite (const float* samples, int start, int end)
    {
        // True as soon as one NaN or infinity lies in [start, end); an empty range gives false.
        return std::any_of (samples + start, samples + end, [] (float s) { return ! std::isfinite (s); });
    }
}

std::vector<SoundEvent> findSoundEvents (const float* samples, int numSamples, double sampleRate, int maxEvents,
                                         float floorDb)
{
    std::vector<SoundEvent> events;
    if (numSamples <= 0 || sampleRate <= 0.0 || maxEvents <= 0)
        return events;

    // The threshold is the higher of floorDb and 40 dB under the finite peak. A peak of -6 dBFS
    // gives -46 dB. A peak of -30 dBFS gives -70, so floorDb (-60 by default) wins. An all-silent
    // channel gives -140, so -60 holds and no sample reaches it.
    const auto threshold = juce::Decibels::decibelsToGain (std::max (floorDb, toDb (finitePeak (samples, 0, numSamples)) - 40.0f));
    // 5 ms of quiet separate two events: 240 samples at 48 kHz.
    const auto gapSamples = juce::roundToInt (sampleRate * 0.005);

    int quietRun = gapSamples;   // before the first sound counts as a long silence
    for (int i = 0; i < numSamples; ++i)
    {
        // Non-finite samples count as silence here, matching finitePeak.
        const auto level = std::isfinite (samples[i]) ? std::abs (samples[i]) : 0.0f;

        if (level < threshold)
        {
            ++quietRun;
            continue;
        }

        // A loud sample after at least gapSamples quiet ones opens a new event, while shorter dips
        // stay in the current one. Because quietRun starts at gapSamples, the first loud sample
        // always opens an event, so events.back() below always exists.
        if (quietRun >= gapSamples)
        {
            // The scan stops where a burst beyond maxEvents would begin, and later samples are not
            // read.
            if ((int) events.size() == maxEvents)
                break;
            events.push_back ({});
        }

        quietRun = 0;
        // Each event keeps the time and level of its loudest sample. A new event starts at -100
        // dB, so its first loud sample always replaces it.
        if (auto& event = events.back(); toDb (level) > event.decibels)
            event = { i / sampleRate, toDb (level) };
    }

    return events;
}

juce::Image drawRenderPicture (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                               double sampleRate, const std::vector<ChannelPicture>& channels, const juce::String& title,
                               double inputEventSeconds)
{
    constexpr int width = 1400, labelWidth = 120, rightMargin = 20, titleHeight = 44, axisHeight = 30;
    constexpr int laneHeight = 54, channelGap = 12;
    // Only channels present in both buffers and in channels are drawn; extra entries in any of
    // them are ignored.
    const auto numChannels = std::min ({ input.getNumChannels(), output.getNumChannels(), (int) channels.size() });
    const auto numSamples = std::min (input.getNumSamples(), output.getNumSamples());
    // Each channel takes an input lane, an output lane and a gap, so two channels give 44 + 2 ×
    // (108 + 12) + 30 = 314 pixels.
    const auto height = titleHeight + numChannels * (2 * laneHeight + channelGap) + axisHeight;
    const auto plotWidth = width - labelWidth - rightMargin;

    const juce::Colour background (0xff15171c), grid (0xff2a2e36), text (0xffd8dbe0), dim (0xff8a8f98);
    const juce::Colour inputColour (0xff9aa0a8), outputColour (0xff4fc3f7), echoColour (0xffffb74d), badColour (0xffff5252);

    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);

    g.setColour (text);
    g.setFont (juce::FontOptions (17.0f, juce::Font::bold));
    g.drawText (title, labelWidth, 8, plotWidth, 24, juce::Justification::centredLeft);
    g.setFont (juce::FontOptions (12.0f));
    g.setColour (dim);
    g.drawText ("level in dBFS: -60 at each lane's centre line, 0 at its edges; echoes marked with their delay",
                labelWidth, 26, plotWidth, 16, juce::Justification::centredLeft);

    const auto seconds = numSamples / sampleRate;
    // Maps seconds to an x pixel across the 1260-pixel plot. The tiny lower bound keeps an empty
    // render from dividing by zero.
    const auto xOf = [&] (double t) { return labelWidth + (float) (t / std::max (seconds, 1.0e-9) * plotWidth); };

    const auto drawLane = [&] (const float* samples, int top, juce::Colour colour)
    {
        const auto centre = (float) top + laneHeight * 0.5f;
        g.setColour (grid);
        g.drawHorizontalLine ((int) centre, (float) labelWidth, (float) (labelWidth + plotWidth));

        for (int x = 0; x < plotWidth; ++x)
        {
            // Column x covers samples [x·N/1260, (x+1)·N/1260), at least one, so 3 s at 48 kHz
            // gives about 114 samples a column. The 64-bit product keeps x·N from overflowing int.
            const auto start = (int) ((juce::int64) x * numSamples / plotWidth);
            const auto end = std::max (start + 1, (int) ((juce::int64) (x + 1) * numSamples / plotWidth));
            if (start >= numSamples)
                break;

            // A single non-finite sample paints the whole column red, in either lane, and skips
            // the level bar.
            if (hasNonFinite (samples, start, std::min (end, numSamples)))
            {
                g.setColour (badColour);
                g.fillRect (labelWidth + x, top, 1, laneHeight);
                continue;
            }

            const auto db = toDb (finitePeak (samples, start, std::min (end, numSamples)));
            if (db <= pictureFloorDb)
                continue;

            // The bar's half-height grows linearly from 0 at -60 dB to 25 px at 0 dB: -20 dBFS
            // gives 40/60 × 25 ≈ 16.7 px on each side of the centre line.
            const auto half = (db - pictureFloorDb) / -pictureFloorDb * (laneHeight * 0.5f - 2.0f);
            g.setColour (colour);
            g.fillRect ((float) (labelWidth + x), centre - half, 1.0f, std::max (1.0f, 2.0f * half));
        }
    };

    for (int c = 0; c < numChannels; ++c)
    {
        const auto top = titleHeight + c * (2 * laneHeight + channelGap);

        g.setColour (text);
        g.setFont (juce::FontOptions (14.0f, juce::Font::bold));
        g.drawText (channels[(size_t) c].name, 8, top, labelWidth - 16, laneHeight * 2, juce::Justification::centredLeft);
        g.setFont (juce::FontOptions (11.0f));
        g.setColour (dim);
        g.drawText ("in", labelWidth - 28, top, 24, laneHeight, juce::Justification::centredRight);
        g.drawText ("out", labelWidth - 28, top + laneHeight, 24, laneHeight, juce::Justification::centredRight);

        drawLane (input.getReadPointer (c), top, inputColour);
        drawLane (output.getReadPointer (c), top + laneHeight, outputColour);

        g.setFont (juce::FontOptions (10.0f));
        for (const auto& echo : channels[(size_t) c].echoes)
        {
            // Echo times are relative to the input burst, so the burst's own time is added back to
            // place the mark on the absolute time axis.
            const auto x = xOf (inputEventSeconds + echo.seconds);
            g.setColour (echoColour);
            g.drawVerticalLine ((int) x, (float) (top + laneHeight), (float) (top + laneHeight + 8));
            g.drawText (juce::String (juce::roundToInt (echo.seconds * 1000.0)) + " ms", (int) x + 3, top + laneHeight, 60, 12,
                        juce::Justification::centredLeft);
        }
    }

    // The time axis, with a tick every half second.
    const auto axisTop = height - axisHeight;
    g.setFont (juce::FontOptions (11.0f));
    // The small epsilon keeps the last tick when seconds is an exact multiple of 0.5.
    for (double t = 0.0; t <= seconds + 1.0e-9; t += 0.5)
    {
        const auto x = (int) xOf (t);
        g.setColour (grid);
        g.drawVerticalLine (x, (float) titleHeight, (float) axisTop);
        g.setColour (dim);
        g.drawText (juce::String (t, 1) + " s", x - 30, axisTop + 6, 60, 14, juce::Justification::centred);
    }

    return image;
}

bool writePng (const juce::File& file, const juce::Image& image, juce::String& error)
{
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat png;
    // Encoding goes to memory first; on failure the file is never touched.
    if (! png.writeImageToStream (image, bytes))
    {
        error = "cannot encode " + file.getFullPathName() + " as PNG";
        return false;
    }

    return writeFileReplacing (file, bytes.getMemoryBlock(), error);
}
}
