// Recipes of the game's clips: each is a few synthesized tones, tuned to be short and distinct.
#include "game/ui/SoundBank.h"

#include <memory>
#include <string>

#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Wave;

engine::AudioClipPtr Share(engine::AudioClip clip) { return std::make_shared<const engine::AudioClip>(std::move(clip)); }

// A soft, bright tap: a short sine blip with a touch of noise for the attack.
engine::AudioClipPtr Button(int rate) {
    Synth s(rate, 11);
    s.Add({.wave = Wave::Sine, .seconds = 0.07f, .startHz = 1250, .endHz = 900, .envelope = {0.002f, 0.018f, 0, 0.01f}});
    s.Add({.wave = Wave::Noise, .seconds = 0.012f, .gain = 0.25f, .envelope = {0.001f, 0.004f, 0, 0.004f},
           .cutoffStartHz = 6000, .cutoffEndHz = 3000});
    return Share(s.Render("buttonClip", 0.55f));
}

// A deep boom: low-passed noise falling in brightness over a sub-bass thump.
engine::AudioClipPtr Explosion(int rate) {
    Synth s(rate, 23);
    s.Add({.wave = Wave::Noise, .seconds = 1.1f, .envelope = {0.004f, 0.28f, 0, 0.3f}, .cutoffStartHz = 2600, .cutoffEndHz = 180});
    s.Add({.wave = Wave::Sine, .seconds = 0.7f, .startHz = 95, .endHz = 38, .gain = 0.9f, .envelope = {0.003f, 0.22f, 0, 0.2f}});
    s.Add({.wave = Wave::Noise, .seconds = 0.05f, .gain = 0.6f, .envelope = {0.001f, 0.015f, 0, 0.02f}, .cutoffStartHz = 8000, .cutoffEndHz = 4000});
    return Share(s.Render("explosionClip", 0.9f));
}

// A cash register: a metallic click, then two bright bell notes ("ka-ching").
engine::AudioClipPtr Sell(int rate) {
    Synth s(rate, 37);
    s.Add({.wave = Wave::Noise, .seconds = 0.03f, .gain = 0.5f, .envelope = {0.001f, 0.008f, 0, 0.01f}, .cutoffStartHz = 7000, .cutoffEndHz = 5000});
    const Envelope bell{0.002f, 0.16f, 0, 0.08f};
    for (const float hz : {2093.0f, 2637.0f}) {
        const float at = hz < 2500 ? 0.045f : 0.11f;
        s.Add({.wave = Wave::Sine, .startSeconds = at, .seconds = 0.42f, .startHz = hz, .endHz = hz, .envelope = bell});
        s.Add({.wave = Wave::Sine, .startSeconds = at, .seconds = 0.3f, .startHz = hz * 2.76f, .endHz = hz * 2.76f, .gain = 0.3f, .envelope = bell});
    }
    return Share(s.Render("sellClip", 0.6f));
}

// A low, short, descending two-note honk.
engine::AudioClipPtr NotEnoughMoney(int rate) {
    Synth s(rate, 41);
    s.Add({.wave = Wave::Triangle, .seconds = 0.14f, .startHz = 392, .endHz = 392, .envelope = {0.005f, 0.2f, 0.6f, 0.04f}});
    s.Add({.wave = Wave::Triangle, .startSeconds = 0.15f, .seconds = 0.22f, .startHz = 294, .endHz = 280, .envelope = {0.005f, 0.2f, 0.6f, 0.08f}});
    return Share(s.Render("notEnoughMoneyClip", 0.6f));
}

// A friendly rising chime of three notes, for a new message.
engine::AudioClipPtr Mail(int rate) {
    Synth s(rate, 53);
    const float notes[] = {1318.5f, 1661.2f, 1975.5f};  // E6, G#6, B6
    for (int i = 0; i < 3; ++i) {
        const float hz = notes[i];
        s.Add({.wave = Wave::Sine, .startSeconds = 0.085f * static_cast<float>(i), .seconds = 0.4f, .startHz = hz, .endHz = hz,
               .gain = 0.8f, .envelope = {0.003f, 0.14f, 0, 0.12f}});
        s.Add({.wave = Wave::Triangle, .startSeconds = 0.085f * static_cast<float>(i), .seconds = 0.2f, .startHz = hz * 2, .endHz = hz * 2,
               .gain = 0.12f, .envelope = {0.003f, 0.06f, 0, 0.05f}});
    }
    return Share(s.Render("mailClip", 0.55f));
}

// A crunch: a burst of mid noise with a falling square growl under it.
engine::AudioClipPtr Delete(int rate) {
    Synth s(rate, 67);
    s.Add({.wave = Wave::Noise, .seconds = 0.26f, .envelope = {0.002f, 0.07f, 0.15f, 0.08f}, .cutoffStartHz = 3800, .cutoffEndHz = 700});
    s.Add({.wave = Wave::Square, .seconds = 0.2f, .startHz = 180, .endHz = 70, .gain = 0.35f, .envelope = {0.002f, 0.06f, 0, 0.05f},
           .duty = 0.3f, .cutoffStartHz = 2000, .cutoffEndHz = 600});
    return Share(s.Render("deleteClip", 0.65f));
}

// A light wooden tick.
engine::AudioClipPtr PlaceFrame(int rate) {
    Synth s(rate, 71);
    s.Add({.wave = Wave::Triangle, .seconds = 0.05f, .startHz = 1900, .endHz = 1400, .envelope = {0.001f, 0.012f, 0, 0.01f}});
    s.Add({.wave = Wave::Noise, .seconds = 0.01f, .gain = 0.35f, .envelope = {0.0005f, 0.003f, 0, 0.004f}, .cutoffStartHz = 9000, .cutoffEndHz = 6000});
    return Share(s.Render("placeFrameClip", 0.5f));
}

// Two hammer blows: a low thunk with a knock of filtered noise, the second a little higher.
engine::AudioClipPtr Build(int rate) {
    Synth s(rate, 83);
    const float blows[][2] = {{0.0f, 150.0f}, {0.16f, 185.0f}};
    for (const auto& blow : blows) {
        s.Add({.wave = Wave::Sine, .startSeconds = blow[0], .seconds = 0.16f, .startHz = blow[1], .endHz = blow[1] * 0.5f,
               .envelope = {0.001f, 0.05f, 0, 0.04f}});
        s.Add({.wave = Wave::Noise, .startSeconds = blow[0], .seconds = 0.05f, .gain = 0.7f, .envelope = {0.0005f, 0.012f, 0, 0.02f},
               .cutoffStartHz = 2500, .cutoffEndHz = 900});
    }
    return Share(s.Render("buildClip", 0.75f));
}

// A short low buzz, twice.
engine::AudioClipPtr Wrong(int rate) {
    Synth s(rate, 97);
    for (const float at : {0.0f, 0.13f}) {
        s.Add({.wave = Wave::Square, .startSeconds = at, .seconds = 0.1f, .startHz = 155, .endHz = 145, .envelope = {0.003f, 0.1f, 0.7f, 0.02f},
               .duty = 0.5f, .cutoffStartHz = 1500, .cutoffEndHz = 1200});
        s.Add({.wave = Wave::Saw, .startSeconds = at, .seconds = 0.1f, .startHz = 158, .endHz = 148, .gain = 0.5f,
               .envelope = {0.003f, 0.1f, 0.7f, 0.02f}, .cutoffStartHz = 1500, .cutoffEndHz = 1200});
    }
    return Share(s.Render("wrongClip", 0.5f));
}

}  // namespace

SoundBank SoundBank::Synthesize(int sampleRate) {
    return {.buttonClip = Button(sampleRate),
            .explosionClip = Explosion(sampleRate),
            .sellClip = Sell(sampleRate),
            .notEnoughMoneyClip = NotEnoughMoney(sampleRate),
            .mailClip = Mail(sampleRate),
            .deleteClip = Delete(sampleRate),
            .placeFrameClip = PlaceFrame(sampleRate),
            .buildClip = Build(sampleRate),
            .wrongClip = Wrong(sampleRate)};
}

std::vector<engine::AudioClipPtr> SoundBank::All() const {
    return {buttonClip, explosionClip, sellClip, notEnoughMoneyClip, mailClip, deleteClip, placeFrameClip, buildClip, wrongClip};
}

}  // namespace game
