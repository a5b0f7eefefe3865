#pragma once
// The audio area: clips, sources, the listener's master volume and pause, vibration, and the
// backend that plays them.
namespace engine {
class TypeRegistry;
}

namespace engine::audio {

/// AudioClip, AudioSource and AudioListener under their plain names.
void registerTypes(TypeRegistry& registry);
/// The clip loader (".wav", ".ogg") and the frame hooks, with the null backend.
void install();
/// As install(); with `useMixer` the game's sound is played through SDL_mixer, or, when there
/// is no audio device, stays with the null backend (logged). Tests never ask for the mixer.
/// Safe to call again: hooks and the loader are added once; a later call may still switch
/// from the null backend to the mixer.
void install(bool useMixer);

} // namespace engine::audio
