/*
 * Base audio effect that keeps separate lists of audio and event input and output buses and stores
 * the current processing setup. Each add method creates a bus and places it in its list, which
 * holds the only reference, so the returned pointer is borrowed. Index lookups are bounds-checked
 * and yield nullptr when out of range, which the arrangement calls turn into error codes. Only
 * 32-bit samples are accepted.
 */
#include "public.sdk/source/vst/vstaudioeffect.h"

namespace Steinberg {
namespace Vst {

AudioEffect::AudioEffect ()
{
	// Defaults stay in place until setupProcessing overwrites them.
	processSetup.processMode = kRealtime;
	processSetup.symbolicSampleSize = kSample32;
	processSetup.maxSamplesPerBlock = 1024;
	processSetup.sampleRate = 44100.0;
}

AudioBus* AudioEffect::addAudioInput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	audioInputs.emplace_back (bus, false); // the list takes over the initial reference
	return bus;
}

AudioBus* AudioEffect::addAudioOutput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                       int32 flags)
{
	// Same ownership as addAudioInput: the caller must not release the returned pointer.
	auto* bus = new AudioBus (name, busType, flags, arr);
	audioOutputs.emplace_back (bus, false);
	return bus;
}

static AudioBus* audioBusAt (BusList& list, int32 index)
{
	// Covers negative and past-the-end indices, e.g. index 2 in a two-bus list returns nullptr.
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	return FCast<AudioBus> (list[static_cast<size_t> (index)].get ());
}

AudioBus* AudioEffect::getAudioInput (int32 index) { return audioBusAt (audioInputs, index); }
AudioBus* AudioEffect::getAudioOutput (int32 index) { return audioBusAt (audioOutputs, index); }

EventBus* AudioEffect::addEventInput (const TChar* name, int32 channels, BusType busType, int32 flags)
{
	auto* bus = new EventBus (name, busType, flags, channels);
	eventInputs.emplace_back (bus, false);
	return bus;
}

EventBus* AudioEffect::addEventOutput (const TChar* name, int32 channels, BusType busType,
                                       int32 flags)
{
	auto* bus = new EventBus (name, busType, flags, channels);
	eventOutputs.emplace_back (bus, false);
	return bus;
}

tresult PLUGIN_API AudioEffect::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns < 0 || numOuts < 0)
		return kInvalidArgument;
	// Supplying more arrangements than buses is refused, while fewer is allowed and leaves the
	// trailing buses unchanged.
	if (numIns > static_cast<int32> (audioInputs.size ()) ||
	    numOuts > static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;
	// A null array is accepted only when its count is zero.
	if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;

	for (int32 i = 0; i < numIns; ++i)
		if (auto* bus = getAudioInput (i))
			bus->setArrangement (inputs[i]);
	for (int32 i = 0; i < numOuts; ++i)
		if (auto* bus = getAudioOutput (i))
			bus->setArrangement (outputs[i]);
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement (BusDirection dir, int32 index,
                                                   SpeakerArrangement& arr)
{
	// Any direction other than kInput is looked up among the outputs.
	AudioBus* bus = dir == kInput ? getAudioInput (index) : getAudioOutput (index);
	if (!bus)
		return kInvalidArgument;
	arr = bus->getArrangement ();
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing (ProcessSetup& setup)
{
	processSetup.processMode = setup.processMode;
	processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
	processSetup.sampleRate = setup.sampleRate;
	// Mode, block size and rate are already stored even when the sample size is rejected, and then
	// symbolicSampleSize keeps its previous value.
	if (canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup.symbolicSampleSize = setup.symbolicSampleSize;
	return kResultOk;
}

// As in the SDK: hosts treat this answer as "nothing to do".
tresult PLUGIN_API AudioEffect::setProcessing (TBool /*state*/) { return kNotImplemented; }

// Returns kNotImplemented without reading or writing data.
tresult PLUGIN_API AudioEffect::process (ProcessData& /*data*/) { return kNotImplemented; }

} // namespace Vst
} // namespace Steinberg
