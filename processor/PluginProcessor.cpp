#include "processor/PluginProcessor.h"

#include "presets/UndoHistoryManager.h"
#include "processor/PluginIdentity.h"

namespace
{
    constexpr const char* matrixListenerPrefixes[] = { "CH_GAIN_DB_", "TAP_GAIN_DB_", "CH_PITCH_SEMI_",
                                                       "TAP_PITCH_SEMI_", "PAD_ON_T" };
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

    parameterTree.addParameterListener ("ANA_PROFILE", this);
    forEachMatrixListenerParameter ([this] (const juce::String& id) { parameterTree.addParameterListener (id, this); });
}

KestrovaDelayAudioProcessor::~KestrovaDelayAudioProcessor()
{
    parameterTree.removeParameterListener ("ANA_PROFILE", this);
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
    auto raw = [this] (const juce::String& id) { return parameterTree.getRawParameterValue (id); };

    pitchConstTimeParam = raw ("PITCH_CONST_TIME");
    pitchQualityParam = raw ("PITCH_QUALITY");
    bypassMainParam = raw ("bypass_main");
    delayBypassParam = raw ("DELAY_BP");
    fbGateModeParam = raw ("fb_gate_mode");
    qvldGlideParam = raw ("QVLD_GLIDE");
    qvldGateCountParam = raw ("QVLD_GATE_COUNT");
    qvldRetraceCycleParam = raw ("QVLD_RETRACE_CYCLE");
    for (int channel = 0; channel < maxChannels; ++channel)
        channelGroupParams[(size_t) channel] = raw (ombrel::makeChannelGroupParamId (channel));
    fxSel1Param = raw ("FXSEL1");
    fxSel2Param = raw ("FXSEL2");
    meterSrcParam = raw ("METER_SRC");
    quorvexAutoRelParam = raw ("QUORVEX_AUTO_REL");
    salvineEnableParam = raw ("SALVINE_ENABLE");
    dynPowerParam = raw ("DYN_POWER");
    quorvexThreshDbParam = raw ("QUORVEX_THRESH_DB");
    quorvexMakeupDbParam = raw ("QUORVEX_MAKEUP_DB");
    quorvexAttackMsParam = raw ("QUORVEX_ATTACK_MS");
    quorvexReleaseMsParam = raw ("QUORVEX_RELEASE_MS");
    quorvexScModeParam = raw ("QUORVEX_SC_MODE");
    chStripBypassParam = raw ("CHSTRIP_BYPASS");
    gateBypassParam = raw ("GATE_BYPASS");
    gateRangeParam = raw ("GATE_RANGE");
    gateThresholdParam = raw ("GATE_THRESHOLD");
    gateReleaseParam = raw ("GATE_RELEASE");
    expanderParam = raw ("EXPANDER");
    gateFastAttackParam = raw ("GATE_FASTATTK");
    eqBypassParam = raw ("EQ_BYPASS");
    for (int band = 0; band < 4; ++band)
    {
        const auto prefix = "EQ_B" + juce::String (band + 1) + "_";
        eqFreqParams[(size_t) band] = raw (prefix + "FREQ");
        eqGainParams[(size_t) band] = raw (prefix + "GAIN");
        eqQParams[(size_t) band] = raw (prefix + "Q");
    }
    eqB1ShelfParam = raw ("EQ_B1_SHELF");
    eqB4ShelfParam = raw ("EQ_B4_SHELF");
    deessBypassParam = raw ("DEESS_BYPASS");
    deessFreqParam = raw ("DEESS_FREQ");
    deessAmountParam = raw ("DEESS_AMOUNT");
    deessQParam = raw ("DEESS_Q");
    deessShelfParam = raw ("DEESS_SHELF");

    quorvexRatioParam = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter ("QUORVEX_RATIO"));
    quorvexLinkModeParam = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter ("QUORVEX_LINK_MODE"));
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
const juce::String KestrovaDelayAudioProcessor::getProgramName (int) { return {}; }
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
