#include "processor/PluginProcessor.h"

#include "base/PluginIdentity.h"
#include "processor/MatrixPads.h"
#include "undo/UndoHistoryManager.h"

namespace
{
    using namespace ombrel::ids;

    constexpr const char* matrixListenerPrefixes[] = { CH_GAIN_DB_prefix, TAP_GAIN_DB_prefix, CH_PITCH_SEMI_prefix,
                                                       TAP_PITCH_SEMI_prefix, PAD_ON_prefix };
}

juce::AudioProcessor::BusesProperties KestrovaDelayAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

KestrovaDelayAudioProcessor::KestrovaDelayAudioProcessor()
    : juce::AudioProcessor (makeBuses()),
      parameterTree (*this, nullptr, "PARAMS", createParameterLayout())
{
    undoHistory = std::make_unique<ombrel::UndoHistoryManager> (*this, parameterTree, 512, 250);

    cacheParameterPointers();

    // The cached pad choices start as the pad parameters' defaults, so that the rows made when the
    // processor is prepared sound where the host shows pads on.
    ombrel::cachePadChoices (*this);

    parameterTree.addParameterListener (ombrel::ids::ANA_PROFILE, this);
    forEachMatrixListenerParameter ([this] (const juce::String& id) { parameterTree.addParameterListener (id, this); });
}

KestrovaDelayAudioProcessor::~KestrovaDelayAudioProcessor()
{
    parameterTree.removeParameterListener (ombrel::ids::ANA_PROFILE, this);
    forEachMatrixListenerParameter ([this] (const juce::String& id) { parameterTree.removeParameterListener (id, this); });
}

template <typename Fn>
void KestrovaDelayAudioProcessor::forEachMatrixListenerParameter (Fn&& f)
{
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto id = ranged->getParameterID();
        for (auto* prefix : matrixListenerPrefixes)
        {
            if (id.startsWith (prefix))
            {
                f (id);
                break;
            }
        }
    }
}

void KestrovaDelayAudioProcessor::cacheParameterPointers()
{
    using namespace ombrel;

    for (int channel = 0; channel < maxChannels; ++channel)
        channelGroupParams[(size_t) channel] = { parameterTree, ids::channelGroup (channel) };

    constexpr const char* eqBandIds[][3] = { { ids::EQ_B1_FREQ, ids::EQ_B1_GAIN, ids::EQ_B1_Q },
                                             { ids::EQ_B2_FREQ, ids::EQ_B2_GAIN, ids::EQ_B2_Q },
                                             { ids::EQ_B3_FREQ, ids::EQ_B3_GAIN, ids::EQ_B3_Q },
                                             { ids::EQ_B4_FREQ, ids::EQ_B4_GAIN, ids::EQ_B4_Q } };
    for (size_t band = 0; band < eqFreqParams.size(); ++band)
    {
        eqFreqParams[band] = { parameterTree, eqBandIds[band][0] };
        eqGainParams[band] = { parameterTree, eqBandIds[band][1] };
        eqQParams[band] = { parameterTree, eqBandIds[band][2] };
    }

    quorvexRatioParam = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter (ids::QUORVEX_RATIO));
    quorvexLinkModeParam = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter (ids::QUORVEX_LINK_MODE));
}

//==================================================================================================
const juce::String KestrovaDelayAudioProcessor::getName() const { return ombrel::processorName; }

void KestrovaDelayAudioProcessor::releaseResources() {}

double KestrovaDelayAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool KestrovaDelayAudioProcessor::acceptsMidi() const { return false; }
bool KestrovaDelayAudioProcessor::producesMidi() const { return false; }
bool KestrovaDelayAudioProcessor::isMidiEffect() const { return false; }

bool KestrovaDelayAudioProcessor::hasEditor() const { return true; }

int KestrovaDelayAudioProcessor::getNumPrograms() { return 1; }
int KestrovaDelayAudioProcessor::getCurrentProgram() { return 0; }
void KestrovaDelayAudioProcessor::setCurrentProgram (int) {}
// The format's validators require every program of the host's list to have a name.
const juce::String KestrovaDelayAudioProcessor::getProgramName (int) { return "Default"; }
void KestrovaDelayAudioProcessor::changeProgramName (int, const juce::String&) {}

//==================================================================================================
bool KestrovaDelayAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    const auto outputChannels = output.size();

    if (outputChannels < 1 || outputChannels > maxChannels)
        return false;

    const auto input = layouts.getMainInputChannelSet();
    if (! input.isDisabled() && input != output)
        return false;

    // A VST3 host proposes an arrangement for every bus, the inactive sidechain included (by
    // default stereo): while the sidechain is off its set does not matter. The AAX wrapper states
    // the sidechain it means, disabled or mono, and asks a processor whose sidechain is off which
    // tracks may have one, so there the proposed set alone counts. An enabled sidechain must match
    // the output.
    if (layouts.inputBuses.size() > 1)
    {
        const auto sidechain = layouts.getChannelSet (true, 1);
        const auto* sidechainBus = getBus (true, 1);
        const bool sidechainEnabled = OMBREL_AAX_REVISION || (sidechainBus != nullptr && sidechainBus->isEnabled());

        if (sidechainEnabled && ! sidechain.isDisabled() && sidechain != output)
            return false;
    }

    return true;
}

bool KestrovaDelayAudioProcessor::applyBusLayouts (const BusesLayout& layouts)
{
    // A disabled sidechain keeps the set the host proposed for it. A VST3 host reads every bus
    // arrangement back after proposing one and refuses a plug-in that reports another, so handing
    // the sidechain the output's set here made every track but a stereo one fail to load.
    return juce::AudioProcessor::applyBusLayouts (layouts);
}

int KestrovaDelayAudioProcessor::getMainOutputChannelCount() const
{
    return juce::jlimit (0, maxChannels, getBusesLayout().getMainOutputChannelSet().size());
}

//==================================================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestrovaDelayAudioProcessor();
}
