// Counts heap allocations made by the audio engine, by every route: operator new in all its
// forms, malloc, calloc and realloc (which JUCE's buffers use), and the aligned allocators
// memalign, posix_memalign and aligned_alloc (which FFTW uses). A plain build replaces the
// global allocation functions, so it is a separate test executable; under a sanitizer, which
// owns the allocator and refuses a replacement, the sanitizer's allocation hook counts instead.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define OMBREL_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) \
     || __has_feature(hwaddress_sanitizer)
  #define OMBREL_COUNT_THROUGH_SANITIZER 1
 #endif
#endif
#ifndef OMBREL_COUNT_THROUGH_SANITIZER
 #define OMBREL_COUNT_THROUGH_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
 #define OMBREL_THREAD_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer)
  #define OMBREL_THREAD_SANITIZER 1
 #endif
#endif
#ifndef OMBREL_THREAD_SANITIZER
 #define OMBREL_THREAD_SANITIZER 0
#endif

namespace
{
// Only allocations on the thread that sets the flag count: JUCE's own threads are not the
// audio thread under test.
thread_local bool countingAllocations = false;
std::atomic<long> allocationCount { 0 };

void noteAllocation() noexcept
{
    if (countingAllocations)
        allocationCount.fetch_add (1, std::memory_order_relaxed);
}
}

#if OMBREL_COUNT_THROUGH_SANITIZER
// The sanitizer runtime calls this for every allocation it serves, whatever the route.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
// The engine's own heap blocks for the page test: while a thread notes them, every block of at
// least a page that it allocates is kept here, in fixed storage (a hook may not allocate), until
// the thread frees it.
struct NotedBlock
{
    const volatile void* address;
    std::size_t size;
};

constexpr std::size_t smallestNotedBlock = 4096;
thread_local bool notingHeapBlocks = false;
std::array<NotedBlock, 4096> notedHeapBlocks {};
std::size_t numNotedHeapBlocks = 0;
bool notedHeapBlocksOverflowed = false;

void countSanitizerAllocation (const volatile void* address, std::size_t size)
{
    noteAllocation();

    if (notingHeapBlocks && size >= smallestNotedBlock)
    {
        if (numNotedHeapBlocks < notedHeapBlocks.size())
            notedHeapBlocks[numNotedHeapBlocks++] = { address, size };
        else
            notedHeapBlocksOverflowed = true;
    }
}

void ignoreRelease (const volatile void* address)
{
    if (! notingHeapBlocks)
        return;

    for (std::size_t i = 0; i < numNotedHeapBlocks; ++i)
        if (notedHeapBlocks[i].address == address)
        {
            notedHeapBlocks[i] = notedHeapBlocks[--numNotedHeapBlocks];
            return;
        }
}

bool installAllocationCounting()
{
    // The runtime takes the two hooks only as a pair.
    return __sanitizer_install_malloc_and_free_hooks (&countSanitizerAllocation, &ignoreRelease) != 0;
}
}
#else
namespace
{
void* allocateOrAbort (std::size_t size) noexcept
{
    // Counted by the malloc below.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    std::abort();
}

void* allocateAlignedOrAbort (std::size_t size, std::align_val_t alignment) noexcept
{
    // Counted by the posix_memalign below.
    const auto align = std::max ((std::size_t) alignment, sizeof (void*));
    void* p = nullptr;
    if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
        return p;
    std::abort();
}

bool installAllocationCounting() { return true; }
}

extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);

// glibc lets an executable interpose these; the originals stay reachable under their
// __libc_ names. The operators below allocate through them, so every path counts once.
void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** pointer, std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;

    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return ENOMEM;

    *pointer = p;
    return 0;
}

}

void* operator new (std::size_t size) { return allocateOrAbort (size); }
void* operator new[] (std::size_t size) { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return operator new (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return operator new (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrAbort (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrAbort (size, alignment); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
#endif

namespace
{
namespace ids = ombrel::ids;

class MovingPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

void setParameter (KestrovaDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** The four-effect pedal's controls, named by their text: the AAX revision has no such parameters
    and no names for them. */
void setPedalParameter (KestrovaDelayAudioProcessor& processor, const char* id, float plainValue)
{
    if (processor.parameterTree.getParameter (id) != nullptr)
        setParameter (processor, id, plainValue);
}

/** Processes one block, counting what the audio thread allocates inside processBlock. */
long countedBlock (KestrovaDelayAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto before = allocationCount.load();
    countingAllocations = true;
    processor.processBlock (buffer, midi);
    countingAllocations = false;
    return allocationCount.load() - before;
}
}

TEST (EngineAllocation, CountingSeesEveryRoute)
{
    // Stored through a volatile pointer, so that no allocation can be optimised away.
    static void* volatile kept = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> routes {
        { "malloc", [] { kept = std::malloc (64); std::free (kept); } },
        { "calloc", [] { kept = std::calloc (4, 16); std::free (kept); } },
        { "realloc", [] { kept = std::realloc (nullptr, 64); std::free (kept); } },
        { "memalign", [] { kept = memalign (64, 4104); std::free (kept); } },
        { "posix_memalign", []
          {
              void* p = nullptr;
              ASSERT_EQ (posix_memalign (&p, 64, 4104), 0);
              kept = p;
              std::free (kept);
          } },
        { "aligned_alloc", [] { kept = aligned_alloc (64, 4096); std::free (kept); } },
        { "new", [] { auto* p = new juce::AudioBuffer<float> (2, 64); kept = p; delete p; } },
        { "aligned new", [] { auto* p = new ombrel::dsp::vocoder::FrameState(); kept = p; delete p; } },
    };

    for (const auto& [route, allocate] : routes)
    {
        // ThreadSanitizer's runtime serves the C library's aligned allocators without calling the
        // allocation hook, so under it those three routes cannot be seen; the plain build counts
        // them (and AddressSanitizer's hook sees them too).
        if (OMBREL_THREAD_SANITIZER
            && juce::StringArray { "memalign", "posix_memalign", "aligned_alloc" }.contains (route))
            continue;

        const auto before = allocationCount.load();
        countingAllocations = true;
        allocate();
        countingAllocations = false;
        EXPECT_GE (allocationCount.load() - before, 1) << route;
    }
}

TEST (EngineAllocation, ProcessBlockAllocatesNothingInSteadyState)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    KestrovaDelayAudioProcessor processor;
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();   // the side-chain, enabled
    ASSERT_TRUE (processor.setBusesLayout (layout));

    MovingPlayHead head;
    head.info.setIsPlaying (true);
    head.info.setBpm (100.0);
    processor.setPlayHead (&head);

    processor.prepareToPlay (sampleRate, blockSize);
    processor.editMatrix ([&] (ombrel::MatrixRows& rows)
    {
        for (int t = 0; t < 8; ++t)
            for (int c = 0; c < 2; ++c)
            {
                rows[(size_t) c][(size_t) t] = 1.0f;
                processor.padStates[c][t] = (std::uint8_t) (t % 2 == 0 ? ombrel::padNormal : ombrel::padReversed);
            }
    });
    processor.tapPitches[3] = ombrel::PitchValue { 0.0f, 1.5f };
    processor.padOffsets[1][2] = ombrel::PadOffset::milliseconds (12.5f);

    juce::AudioBuffer<float> buffer (4, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (3);

    // The first block may allocate (channel set-up).
    processor.processBlock (buffer, midi);

    // Each step changes something between blocks, as a host or the editor would.
    const std::vector<std::function<void()>> changes {
        [&] { setParameter (processor, ids::NUM_TAPS, 8.0f); },
        [&] { setParameter (processor, ids::REPEATER, 4.0f); },
        [&] { setParameter (processor, ids::FEEDBACK, 0.6f); },
        // All four modulation effects and the analog stage stay on for the changes that follow.
        [&] { setParameter (processor, ids::MOD_DEPTH_PC, 60.0f); setPedalParameter (processor, "MOD_SPREAD_PC", 50.0f); },
        [&] { setParameter (processor, ids::VIB_DEPTH_PC, 60.0f); setPedalParameter (processor, "VIB_WAVE", 1.0f); },
        [&] { setParameter (processor, ids::CHORUS_DEPTH_PC, 60.0f); },
        [&] { setParameter (processor, ids::TREM_DEPTH_PC, 60.0f); setPedalParameter (processor, "TREM_SPREAD_PC", 50.0f); },
        [&] { setParameter (processor, ids::ANA_DEV_MODE, 1.0f); },
        [&] { setParameter (processor, ids::ANA_BUMP_HZ, 120.0f); setParameter (processor, ids::ANA_LPF_HZ, 9000.0f); },
        [&] { setParameter (processor, ids::ANA_FB_DRIVE, 6.0f); },
        [&] { setParameter (processor, ids::PREDELAY_MS, 30.0f); },
        [&] { setParameter (processor, ids::TIME_MODE, 0.0f); },
        [&] { setParameter (processor, ids::DELAY_MS, 120.0f); },
        [&] { setParameter (processor, ids::DELAY_MS, 45.0f); },
        [&] { setParameter (processor, ids::PREDELAY_MS, 5.0f); },
        [&] { processor.timeDragHold = true; },
        [&] { setParameter (processor, ids::DELAY_MS, 300.0f); },
        [&] { processor.timeDragHold = false; },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 0.0f); },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 1.0f); },
        [&] { setParameter (processor, ids::WETKILL, 1.0f); },
        [&] { setParameter (processor, ids::WETKILL, 0.0f); },
        [&] { setParameter (processor, ids::DELAY_BP, 1.0f); },
        [&] { setParameter (processor, ids::DELAY_BP, 0.0f); },
        // Pitched pads and the delay-bypass channel shifters in every quality, across the
        // resets of the reverse-slice mode and DELAY_BP.
        [&] { processor.channelPitches[1] = ombrel::PitchValue { 0.0f, 0.75f }; },
        [&] { setParameter (processor, ids::PITCH_QUALITY, 0.0f); },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 0.0f); },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 1.0f); },
        [&] { setParameter (processor, ids::DELAY_BP, 1.0f); },
        [&] { setParameter (processor, ids::PITCH_QUALITY, 1.0f); },
        [&] { setParameter (processor, ids::PITCH_QUALITY, 2.0f); },
        [&] { setParameter (processor, ids::DELAY_BP, 0.0f); },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 0.0f); },
        [&] { setParameter (processor, ids::PITCH_CONST_TIME, 1.0f); },
        [&] { setParameter (processor, ids::METER_SRC, 3.0f); },
        [&] { setParameter (processor, ids::CHORUS_DEPTH_PC, 0.0f); },
        [&] { setParameter (processor, ids::CHORUS_DEPTH_PC, 60.0f); },
        [&] { setParameter (processor, ids::MOD_DEPTH_PC, 0.0f); },
        [&] { setParameter (processor, ids::bypass_main, 1.0f); },
        [&] { setParameter (processor, ids::bypass_main, 0.0f); },
        // The channel strip with every section, then its designs moving and its modes switching.
        [&] { setParameter (processor, ids::CHSTRIP_BYPASS, 0.0f); },
        [&] { setParameter (processor, ids::EQ_B2_GAIN, 9.0f); },
        [&] { setParameter (processor, ids::EQ_B1_SHELF, 1.0f); },
        [&] { setParameter (processor, ids::EQ_B4_FREQ, 6000.0f); },
        [&] { setParameter (processor, ids::GATE_THRESHOLD, -6.0f); },
        [&] { setParameter (processor, ids::EXPANDER, 1.0f); },
        [&] { setParameter (processor, ids::DEESS_FREQ, 4000.0f); },
        [&] { setParameter (processor, ids::DEESS_SHELF, 0.0f); },
        [&] { setParameter (processor, ids::DEESS_Q, 5.0f); },
        // Both output filters at the steepest slope, then moving.
        [&] { setParameter (processor, ids::HPF_HZ, 120.0f); },
        [&] { setParameter (processor, ids::HPF_SLOPE, 4.0f); },
        [&] { setParameter (processor, ids::LPF_HZ, 8000.0f); },
        [&] { setParameter (processor, ids::LPF_SLOPE, 4.0f); },
        [&] { setParameter (processor, ids::LPF_HZ, 3000.0f); },
        // The compressor through its side-chain and link modes, and the limiter.
        [&] { setParameter (processor, ids::QUORVEX_THRESH_DB, -30.0f); },
        [&] { setParameter (processor, ids::QUORVEX_SC_MODE, 0.0f); },
        [&] { setParameter (processor, ids::QUORVEX_SC_MODE, 2.0f); },
        [&] { setParameter (processor, ids::channelGroup (0).toRawUTF8(), 3.0f); },
        [&] { setParameter (processor, ids::QUORVEX_LINK_MODE, 0.0f); },
        [&] { setParameter (processor, ids::QUORVEX_LINK_MODE, 2.0f); },
        [&] { setParameter (processor, ids::QUORVEX_RATIO, 3.0f); },
        [&] { setParameter (processor, ids::QUORVEX_AUTO_REL, 0.0f); },
        [&] { setParameter (processor, ids::SALVINE_ENABLE, 1.0f); },
        [&] { setParameter (processor, ids::METER_SRC, 1.0f); },
        [&] { setParameter (processor, ids::DYN_POWER, 0.0f); },
        [&] { setParameter (processor, ids::DYN_POWER, 1.0f); },
        // Channel-group sequencing with four custom groups, retrace and glide, then as a single
        // tap shared per step, then by speaker position; the last change lets it run free.
        [&]
        {
            for (int c = 0; c < 16; ++c)
                setParameter (processor, ids::channelGroup (c).toRawUTF8(), (float) (c % 4 + 1));
            setParameter (processor, ids::QVLD_GATE_COUNT, 3.0f);
            setParameter (processor, ids::QVLD_RETRACE_CYCLE, 1.0f);
            setParameter (processor, ids::QVLD_GLIDE, 40.0f);
        },
        [&] { setParameter (processor, ids::NUM_TAPS, 1.0f); },
        [&] { setParameter (processor, ids::fb_gate_mode, 2.0f); },
        [&] { processor.setPlayHead (nullptr); },
    };

    long allocations = 0;
    juce::int64 position = 0;
    for (const auto& change : changes)
    {
        change();
        for (int block = 0; block < 12; ++block)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);
            head.info.setTimeInSamples (position);
            position += blockSize;
            allocations += countedBlock (processor, buffer, midi);
        }
    }

    EXPECT_EQ (allocations, 0);

    // Another channel-order convention and another of its layouts from the gear menu, and back:
    // the block that rebuilds the mapping allocates nothing either.
    const std::vector<std::pair<const char*, std::function<void()>>> mappingChanges {
        { "a convention", [&] { processor.setChannelOrderStandard (3); } },
        { "a layout", [&] { processor.setChannelLayoutOverride (1); } },
        { "automatic again", [&] { processor.setChannelOrderStandard (0); } },
    };
    for (const auto& [what, change] : mappingChanges)
    {
        const auto revision = processor.layoutRevision.load();
        change();
        EXPECT_EQ (countedBlock (processor, buffer, midi), 0) << "the block after " << what;
        EXPECT_EQ (processor.layoutRevision, revision + 1) << what;

        allocations = 0;
        for (int block = 0; block < 12; ++block)
            allocations += countedBlock (processor, buffer, midi);
        EXPECT_EQ (allocations, 0) << "the blocks after " << what;
    }
}

/** Minor page faults of the calling thread so far: memory it touched for the first time. */
long minorPageFaults()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

#if OMBREL_COUNT_THROUGH_SANITIZER
/** Whether each page of the blocks is in memory, in order. */
std::vector<unsigned char> residentPages (const std::vector<NotedBlock>& blocks)
{
    const auto pageSize = (std::uintptr_t) sysconf (_SC_PAGESIZE);
    std::vector<unsigned char> resident;

    for (const auto& block : blocks)
    {
        const auto first = (std::uintptr_t) block.address & ~(pageSize - 1);
        const auto end = ((std::uintptr_t) block.address + block.size + pageSize - 1) & ~(pageSize - 1);
        std::vector<unsigned char> pages ((end - first) / pageSize);
        if (mincore ((void*) first, end - first, pages.data()) != 0)
            ADD_FAILURE() << "mincore failed";
        for (auto page : pages)
            resident.push_back (page & 1);
    }

    return resident;
}
#endif

TEST (EngineMemory, ProcessingAfterPrepareTouchesNoNewPages)
{
    // The delay memory, the tap sums, the pre-delay and the modulation lines are all written
    // while ten seconds play through every pad of 16 channels: none of it may be met for the
    // first time on the audio thread, where the kernel would have to find and clear a page
    // (one for every 4 kB of memory the write heads move into).
    //
    // Under a sanitizer the thread's page faults also count the runtime's own memory: the shadow
    // of every address touched and a fake stack frame for each call, which it hands out in turn
    // from a large region, so that count says nothing of the engine. There the engine's own memory
    // is watched instead: the processor and every heap block of a page or more that building and
    // preparing it allocated (noted through the sanitizer's hooks, which also count the
    // allocations above), none of whose pages may come into memory while it plays.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int channels = 16;

#if OMBREL_COUNT_THROUGH_SANITIZER
    numNotedHeapBlocks = 0;
    notingHeapBlocks = true;
#endif
    KestrovaDelayAudioProcessor processor;
    const auto set = juce::AudioChannelSet::discreteChannels (channels);
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    ASSERT_TRUE (processor.setBusesLayout (layout));

    for (const auto& [id, value] : { std::pair { ids::NUM_TAPS, 24.0f }, { ids::REPEATER, 16.0f },
                                     { ids::FEEDBACK, 0.5f }, { ids::PREDELAY_MS, 30.0f },
                                     { ids::MOD_DEPTH_PC, 60.0f }, { ids::CHORUS_DEPTH_PC, 60.0f } })
        setParameter (processor, id, value);

    // A host that changes the rate prepares again: the memory sized anew must be ready too.
    processor.prepareToPlay (44100.0, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    processor.editMatrix ([&] (ombrel::MatrixRows& rows)
    {
        for (int t = 0; t < 24; ++t)
            for (int c = 0; c < channels; ++c)
            {
                rows[(size_t) c][(size_t) t] = 1.0f;
                processor.padStates[c][t] = ombrel::padNormal;
            }
    });

    juce::AudioBuffer<float> noise (channels, blockSize), buffer (channels, blockSize);
    juce::Random random (5);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
            noise.setSample (c, i, random.nextFloat() - 0.5f);
    juce::MidiBuffer midi;

#if OMBREL_COUNT_THROUGH_SANITIZER
    notingHeapBlocks = false;
    ASSERT_FALSE (notedHeapBlocksOverflowed);
    std::vector<NotedBlock> engineMemory (notedHeapBlocks.begin(),
                                          notedHeapBlocks.begin() + (std::ptrdiff_t) numNotedHeapBlocks);
    engineMemory.push_back ({ &processor, sizeof (processor) });
    ASSERT_GT (engineMemory.size(), 16u) << "the delay lines at least";
    const auto residentBefore = residentPages (engineMemory);
#else
    const auto before = minorPageFaults();
#endif

    for (int block = 0; block < (int) (10.0 * sampleRate / blockSize); ++block)
    {
        buffer.makeCopyOf (noise, true);
        processor.processBlock (buffer, midi);
    }

#if OMBREL_COUNT_THROUGH_SANITIZER
    const auto residentAfter = residentPages (engineMemory);
    long newPages = 0;
    for (size_t page = 0; page < residentAfter.size(); ++page)
        newPages += residentAfter[page] > residentBefore[page] ? 1 : 0;
    // The same allowance as the thread's count below, which holds these pages too: a few pages of
    // the processor object itself (members its construction leaves unwritten) and of one heap
    // block of the same size, about 32 kB each, that the first blocks write.
    EXPECT_LE (newPages, 32) << "of " << residentAfter.size() << " pages in " << engineMemory.size() << " blocks";
#else
    // What remains is the stack and code that the first blocks reach for the first time.
    EXPECT_LE (minorPageFaults() - before, 32);
#endif
}

TEST (EngineAllocation, AutomatedAnalogProfilePostsNothing)
{
    // Host automation of the profile arrives on the audio thread; it must leave the work to the
    // message thread without allocating a message.
    KestrovaDelayAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    auto* profile = processor.parameterTree.getParameter (ids::ANA_PROFILE);
    profile->setValueNotifyingHost (profile->convertTo0to1 (1.0f));   // listener lists grow on first use
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    long allocations = -1;
    std::thread audioThread ([&]
    {
        const auto before = allocationCount.load();
        countingAllocations = true;
        profile->setValueNotifyingHost (profile->convertTo0to1 (3.0f));
        countingAllocations = false;
        allocations = allocationCount.load() - before;
    });
    audioThread.join();
    EXPECT_EQ (allocations, 0);
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    if (! installAllocationCounting())
    {
        std::fputs ("The sanitizer's allocation hook could not be installed\n", stderr);
        return 1;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
