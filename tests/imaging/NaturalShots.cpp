// SPDX-License-Identifier: GPL-3.0-or-later
#include "NaturalShots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Paints deterministic procedural scenes for the tests. MakeNaturalShot maps each pixel centre
// into scene coordinates, where y runs from 0 to 1 down the picture and x uses the same unit. It
// asks one of four scene functions for a float colour, then adds sensor noise and rounds to 8
// bits. Scenes are layered from soft-edged coverages (Ellipse, Box), ellipsoid shading and hashed
// value noise, combined with Mix; DrawHead adds a face to three of them. The shot index moves the
// subject, blinks, opens the mouth or pans, and reseeds only the sensor noise, so background
// textures are identical across shots. Rgb channels are floats on a 0 to 255 scale that may leave
// it until the final clamp.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb operator*(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
// t = 0 gives a and t = 1 gives b; coverage values from Ellipse and Box are used as t.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// A light of 255 leaves a channel as it is; channel 200 under light 150 becomes 200 × 150 / 255 ≈
// 117.6.
Rgb Modulate(Rgb a, Rgb light) {
    return {a.r * light.r / 255.f, a.g * light.g / 255.f, a.b * light.b / 255.f};
}

// edge0 may exceed edge1, which turns the step into a falling one, as Ellipse and the far sides of
// Box use.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// The lattice point and the seed are hashed together, and the top 24 bits are scaled into [0, 1),
// so each point has a fixed random value per seed.
float Lattice(int x, int y, uint32_t seed) {
    const uint32_t h = Hash(static_cast<uint32_t>(x) * 0x8DA6B343u ^
                            static_cast<uint32_t>(y) * 0xD8163841u ^ seed);
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

// Smooth value noise in [0, 1).
float ValueNoise(float x, float y, uint32_t seed) {
    // floor rather than truncation so negative coordinates land on the correct lattice cell.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // The fractional parts are eased with 3t² − 2t³, so the noise has no creases at cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(ix, iy, seed);
    const float b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed);
    const float d = Lattice(ix + 1, iy + 1, seed);
    // Bilinear interpolation of the four corners written out; with weights in [0, 1] it stays in
    // [0, 1).
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// Fractional Brownian motion: octaves of value noise, each twice as fine and half as strong.
float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave uses its own seed, so octaves are not copies of one another at different
        // scales.
        sum += amplitude * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 1013u);
        norm += amplitude;
        amplitude *= 0.5f;
        // Coordinates are scaled by 2.03 and offset for the next octave.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1) for any octave count of at
    // least one.
    return sum / norm;
}

// Coverage of an ellipse with a soft edge `edge` (in units of the radii), 1 inside.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float edge) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    return SmoothStep(1 + edge, 1 - edge, std::sqrt(nx * nx + ny * ny));
}

// Unlike Ellipse, edge is in scene units; the product of four ramps is 1 well inside the rectangle
// and fades across each side.
float Box(float x, float y, float x0, float y0, float x1, float y1, float edge) {
    return SmoothStep(x0 - edge, x0 + edge, x) * SmoothStep(x1 + edge, x1 - edge, x) *
           SmoothStep(y0 - edge, y0 + edge, y) * SmoothStep(y1 + edge, y1 - edge, y);
}

// Diffuse shading of an ellipsoid seen from the front, lit from direction (lx, ly, lz).
float Shade(float x, float y, float cx, float cy, float rx, float ry, float lx, float ly,
            float lz) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    // Outside the ellipse nz is clamped to 0, so the result still comes from nx and ny alone.
    const float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
    const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Cosine of the angle between the surface normal and the normalised light, with surfaces
    // facing away set to 0.
    return std::max(0.f, (nx * lx + ny * ly + nz * lz) / len);
}

// Sensor noise: an approximately Gaussian value of unit spread per call.
class Noise {
  public:
    // Forcing the low bit keeps the state from being zero, where the xorshift steps would stay at
    // zero for ever.
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    float Next() {
        float sum = 0;
        // Four xorshift draws, each turned into a uniform value in [0, 1).
        for (int i = 0; i < 4; ++i) {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            sum += static_cast<float>(state_ >> 8) * (1.f / 16777216.f);
        }
        // The sum of four uniforms has mean 2 and variance 4/12 = 1/3; subtracting 2 and
        // multiplying by √3 gives mean 0 and unit variance.
        return (sum - 2.f) * 1.7320508f;
    }

  private:
    uint32_t state_;
};

struct Head {
    float cx, cy, rx, ry;
    float blink;  // 1 open, 0 closed
    float mouth;  // how far open
};

// A face with eyes, brows, nose shadow and mouth over `under`; skin lit by `light`.
Rgb DrawHead(float x, float y, const Head& h, Rgb under, Rgb hairColour, Rgb skin, float lx,
             float ly, float lz, float exposure, uint32_t seed) {
    // Soft edge width for the hair and face outlines, in units of their radii.
    const float edge = 0.012f;
    // Hair behind and around the face, with fine strands.
    const float hair = Ellipse(x, y, h.cx, h.cy - 0.04f, h.rx * 1.22f, h.ry * 1.12f, edge);
    if (hair > 0) {
        // The noise varies ten times faster across x than down y, which draws the hair as vertical
        // streaks.
        const float strands = 0.55f + 0.45f * Fbm(x * 90, y * 9, 3, seed + 7);
        const float lit =
            0.35f + 0.65f * Shade(x, y, h.cx, h.cy - 0.04f, h.rx * 1.22f, h.ry * 1.12f, lx, ly, lz);
        under = Mix(under, hairColour * (strands * lit * exposure), hair);
    }
    // Neck, in the face's shadow.
    const float neck = Box(x, y, h.cx - h.rx * 0.42f, h.cy + h.ry * 0.6f, h.cx + h.rx * 0.42f,
                           h.cy + h.ry * 1.6f, 0.004f);
    under = Mix(under, skin * (0.45f * exposure), neck);
    const float face = Ellipse(x, y, h.cx, h.cy, h.rx, h.ry, edge);
    // Outside the face only hair, neck and background remain.
    if (face <= 0) {
        return under;
    }
    const float diffuse = Shade(x, y, h.cx, h.cy, h.rx, h.ry, lx, ly, lz);
    // 0.22 of ambient light keeps the side facing away from the light from going black.
    Rgb c = skin * ((0.22f + 0.85f * diffuse) * exposure);
    // Cheeks a little redder, the nose's shadow a little darker.
    const float cheek = std::exp(-(std::pow((std::fabs(x - h.cx) - h.rx * 0.55f) / 0.03f, 2.f) +
                                   std::pow((y - h.cy - h.ry * 0.2f) / 0.035f, 2.f)));
    c = Mix(c, Modulate(c, Rgb{255, 190, 190}), 0.5f * cheek);
    const float nose = std::exp(-(std::pow((x - h.cx - h.rx * 0.12f) / 0.012f, 2.f) +
                                  std::pow((y - h.cy - h.ry * 0.15f) / 0.03f, 2.f)));
    c = c * (1 - 0.35f * nose);
    for (const float side : {-1.f, 1.f}) {
        const float ex = h.cx + side * h.rx * 0.38f;
        const float ey = h.cy - h.ry * 0.12f;
        const float brow = Ellipse(x, y, ex, ey - h.ry * 0.17f, h.rx * 0.24f, h.ry * 0.035f, 0.3f);
        c = Mix(c, hairColour * (0.8f * exposure), brow);
        // A closed eye (blink 0) still keeps 8 % of its height, so it shows as a thin line.
        const float open = std::max(0.08f, h.blink);
        const float eye = Ellipse(x, y, ex, ey, h.rx * 0.2f, h.ry * 0.07f * open, 0.25f);
        const float iris = Ellipse(x, y, ex, ey, h.rx * 0.085f, h.ry * 0.07f * open, 0.2f);
        c = Mix(c, Rgb{215, 210, 205} * exposure, eye);
        c = Mix(c, Rgb{70, 48, 30} * exposure, iris * eye);
        // The pupil is not dimmed by exposure and is masked by the eye's coverage, so it vanishes
        // where the eye does.
        c = Mix(c, Rgb{12, 10, 10}, Ellipse(x, y, ex, ey, h.rx * 0.035f, h.ry * 0.03f, 0.3f) * eye);
    }
    // The mouth's height grows from 5 % to 10 % of the face's radius as mouth goes from 0 to 1.
    const float mouth = Ellipse(x, y, h.cx, h.cy + h.ry * 0.5f, h.rx * 0.3f,
                                h.ry * (0.05f + 0.05f * h.mouth), 0.25f);
    c = Mix(c, Rgb{165, 65, 72} * exposure, mouth);
    return Mix(under, c, face);
}

Rgb Portrait(float x, float y, int shot, uint32_t seed) {
    // Wall lit from the window at the upper left.
    const float dx = x - 0.15f, dy = y - 0.25f;
    const float light = 0.16f + 0.9f * std::exp(-(dx * dx + dy * dy) / 0.42f);
    Rgb c = Rgb{198, 180, 160} * light;
    // The window: sky and a white frame.
    const float window = Box(x, y, 0.05f, 0.08f, 0.38f, 0.5f, 0.003f);
    if (window > 0) {
        Rgb sky = Mix(Rgb{150, 188, 232}, Rgb{226, 236, 246}, SmoothStep(0.08f, 0.5f, y));
        // One vertical and one horizontal bar make the window's cross.
        const float bars = std::max(Box(x, y, 0.205f, 0.08f, 0.225f, 0.5f, 0.002f),
                                    Box(x, y, 0.05f, 0.28f, 0.38f, 0.3f, 0.002f));
        sky = Mix(sky, Rgb{238, 236, 232}, bars);
        c = Mix(c, sky, window);
    }
    // A dark doorway on the right: a smooth, nearly black gradient.
    const float door = Box(x, y, 1.04f, 0.1f, 1.3f, 1.05f, 0.003f);
    c = Mix(c, Rgb{26, 21, 18} * (0.45f + 0.55f * (1.f - y)), door);
    // A plant at the lower left.
    const float leaves = Ellipse(x, y, 0.16f, 0.8f, 0.17f, 0.22f, 0.05f) *
                         SmoothStep(0.42f, 0.55f, Fbm(x * 14, y * 14, 4, seed + 3));
    if (leaves > 0) {
        const float v = Fbm(x * 40, y * 40, 3, seed + 5);
        c = Mix(c, Mix(Rgb{24, 58, 20}, Rgb{120, 160, 60}, v) * (0.5f + 0.6f * light), leaves);
    }
    // Shoulders in a blue shirt with folds.
    const float cx = 0.7f + (shot % 2 == 0 ? -0.012f : 0.012f) + 0.004f * shot;
    const float cy = 0.42f + 0.006f * shot;
    const float body = Ellipse(x, y, cx, 1.16f, 0.36f, 0.36f, 0.01f);
    if (body > 0) {
        const float folds = 0.7f + 0.3f * std::sin(x * 38 + 6 * Fbm(x * 4, y * 4, 2, seed));
        const float lit = 0.35f + 0.65f * Shade(x, y, cx, 1.16f, 0.36f, 0.36f, -0.6f, -0.5f, 0.6f);
        c = Mix(c, Rgb{44, 74, 128} * (folds * lit), body);
    }
    // The eyes are closed on shot 3, and the mouth opens a little more with each shot.
    const Head head{cx, cy, 0.14f, 0.19f, shot == 3 ? 0.f : 1.f, 0.3f * shot};
    return DrawHead(x, y, head, c, Rgb{62, 42, 30}, Rgb{232, 178, 148}, -0.55f, -0.45f, 0.7f, 1.f,
                    seed);
}

Rgb Fractal(float x, float y, int shot, uint32_t seed) {
    // The camera pans slowly across the stone.
    x += 0.01f * shot;
    y += 0.005f * shot;
    const float qx = Fbm(x * 3, y * 3, 5, seed + 11);
    const float qy = Fbm(x * 3 + 5.2f, y * 3 + 1.3f, 5, seed + 12);
    // The first two noise fields displace the coordinates of the third, which twists the pattern
    // into flowing veins.
    const float v = Fbm(x * 6 + 3 * qx, y * 6 + 3 * qy, 8, seed + 13);
    const float rust = SmoothStep(0.45f, 0.65f, Fbm(x * 5 + 2 * qy, y * 5, 4, seed + 14));
    Rgb c;
    // v picks one of three colour ramps, dark green, olive to sand and sand to pale, joined at 0.4
    // and 0.6 so the bands meet without a step.
    if (v < 0.4f) {
        c = Mix(Rgb{28, 34, 22}, Rgb{82, 104, 44}, v / 0.4f);
    } else if (v < 0.6f) {
        c = Mix(Rgb{82, 104, 44}, Rgb{170, 164, 96}, (v - 0.4f) / 0.2f);
    } else {
        // The last ramp is capped at full pale from v = 0.85 up.
        c = Mix(Rgb{170, 164, 96}, Rgb{226, 214, 168}, std::min(1.f, (v - 0.6f) / 0.25f));
    }
    // Where the rust mask is high, colours are pulled toward an orange tint, at most 60 % of the
    // way.
    return Mix(c, Modulate(c, Rgb{255, 150, 90}), 0.6f * rust);
}

Rgb NoisyRoom(float x, float y, int shot, uint32_t seed) {
    Rgb c = Mix(Rgb{120, 112, 100}, Rgb{70, 68, 66}, SmoothStep(0.f, 1.3f, x));
    // A bookshelf: rows of spines in many colours.
    if (x > 0.05f && x < 0.55f && y > 0.08f && y < 0.9f) {
        // Shelves repeat every 0.205 down from y = 0.08; the first 0.02 of each is the board.
        const int shelf = static_cast<int>((y - 0.08f) / 0.205f);
        const float inShelf = (y - 0.08f) - shelf * 0.205f;
        if (inShelf < 0.02f) {
            c = Rgb{92, 62, 40};
        } else {
            // Book boundaries fall every 1/70 in x, offset per shelf so the spines don't line up
            // from shelf to shelf.
            const int book = static_cast<int>(x * 70 + shelf * 13.f);
            const uint32_t h = Hash(static_cast<uint32_t>(book) * 31u + shelf + seed);
            // The hash's low byte sets how far below the board a book starts, its next byte picks
            // one of six colours and the byte after that its brightness.
            const float top = 0.02f + 0.06f * static_cast<float>(h & 255) / 255.f;
            if (inShelf > top) {
                const Rgb spines[] = {{150, 40, 36}, {40, 80, 140},   {200, 170, 60},
                                      {40, 110, 70}, {180, 180, 170}, {90, 50, 110}};
                c = spines[(h >> 8) % 6] *
                    (0.7f + 0.3f * static_cast<float>((h >> 16) & 255) / 255.f);
            } else {
                // The gap above a short book shows the dark back of the shelf.
                c = Rgb{30, 24, 20};
            }
        }
    }
    const float cx = 0.92f + (shot % 2 == 0 ? -0.01f : 0.01f);
    const float cy = 0.45f + 0.005f * shot;
    const float body = Ellipse(x, y, cx, 1.15f, 0.33f, 0.34f, 0.01f);
    c = Mix(
        c,
        Rgb{140, 40, 50} * (0.5f + 0.4f * Shade(x, y, cx, 1.15f, 0.33f, 0.34f, -0.5f, -0.5f, 0.7f)),
        body);
    // The mouth opens wide only on shot 2; the eyes stay open.
    const Head head{cx, cy, 0.13f, 0.18f, 1.f, shot == 2 ? 1.f : 0.2f};
    return DrawHead(x, y, head, c, Rgb{40, 30, 24}, Rgb{214, 160, 128}, -0.4f, -0.4f, 0.8f, 0.85f,
                    seed);
}

Rgb DarkRoom(float x, float y, int shot, uint32_t seed) {
    // One lamp at the left; the wall falls off smoothly into the dark.
    const float lx = 0.2f, ly = 0.34f;
    const float d2 = (x - lx) * (x - lx) + (y - ly) * (y - ly);
    // A dim floor of 0.025 plus a narrow Gaussian around the lamp keeps most of the room nearly
    // black.
    const float light = 0.025f + 0.42f * std::exp(-d2 / 0.16f);
    Rgb c = Rgb{160, 132, 108} * light;
    // The screen of a switched-off television on the right: dark blue, faintly glowing.
    const float screen = Box(x, y, 1.0f, 0.22f, 1.26f, 0.46f, 0.003f);
    // The screen glows slightly around x = 1.1.
    c = Mix(c, Rgb{14, 18, 34} + Rgb{10, 14, 26} * std::exp(-((x - 1.1f) * (x - 1.1f)) / 0.02f),
            screen);
    // Sofa and floor.
    const float sofa = Box(x, y, 0.42f, 0.6f, 1.3f, 0.9f, 0.01f);
    if (sofa > 0) {
        // A darker vertical strip marks the seam between two cushions.
        const float seam = 1.f - 0.3f * Box(x, y, 0.82f, 0.62f, 0.83f, 0.9f, 0.002f);
        c = Mix(c, Rgb{70, 84, 74} * (light * 1.3f * seam), sofa);
    }
    // The floor overrides everything below y = 0.9, including the sofa.
    if (y > 0.9f) {
        const float grain = 0.8f + 0.2f * Fbm(x * 3, y * 60, 3, seed + 21);
        c = Rgb{90, 58, 36} * (light * grain);
    }
    // The lamp: a glowing shade and a halo around it.
    const float shade = Ellipse(x, y, lx, ly, 0.06f, 0.05f, 0.05f);
    c = Mix(c, Rgb{255, 226, 168}, shade);
    // The halo is added rather than mixed, so near the lamp channels can pass 255 until
    // MakeNaturalShot clamps them.
    c = c + Rgb{255, 170, 90} * (0.35f * std::exp(-d2 / 0.004f) * (1 - shade));
    // A dimly lit person on the sofa, lit from the lamp's side.
    const float cx = 0.86f + (shot % 2 == 0 ? -0.01f : 0.01f);
    const float cy = 0.46f + 0.004f * shot;
    const float body = Ellipse(x, y, cx, 1.08f, 0.3f, 0.34f, 0.01f);
    c = Mix(
        c,
        Rgb{60, 40, 70} * (0.2f + 0.3f * Shade(x, y, cx, 1.08f, 0.3f, 0.34f, -0.8f, -0.2f, 0.5f)),
        body);
    // The mouth is open only on shot 1; low exposure keeps the face dim.
    const Head head{cx, cy, 0.11f, 0.15f, 1.f, shot == 1 ? 1.f : 0.1f};
    return DrawHead(x, y, head, c, Rgb{22, 16, 12}, Rgb{230, 172, 140}, -0.85f, -0.2f, 0.5f, 0.4f,
                    seed);
}

struct NoiseLevel {
    // Drawn once per pixel and added to all three channels.
    float luma;    // spread common to the three channels
    float chroma;  // spread of each channel on its own
};

NoiseLevel NoiseOf(NaturalScene scene) {
    switch (scene) {
        case NaturalScene::Portrait:
            return {1.5f, 1.5f};
        case NaturalScene::Fractal:
            return {1.2f, 1.0f};
        case NaturalScene::NoisyRoom:
            return {9.f, 5.f};
        case NaturalScene::DarkRoom:
            return {2.f, 1.8f};
    }
    // Values outside the four scenes give no noise.
    return {};
}

}  // namespace

const char* NaturalSceneName(NaturalScene scene) {
    switch (scene) {
        case NaturalScene::Portrait:
            return "portrait";
        case NaturalScene::Fractal:
            return "fractal";
        case NaturalScene::NoisyRoom:
            return "noisy";
        case NaturalScene::DarkRoom:
            return "dark";
    }
    // Values outside the four scenes give "?".
    return "?";
}

QImage MakeNaturalShot(NaturalScene scene, int width, int height, int shotIndex) {
    QImage shot(width, height, QImage::Format_RGB32);
    // The scene seed fixes the textures and is the same for every shot of a scene.
    const uint32_t seed = 0x5EED0000u + static_cast<uint32_t>(scene) * 977u;
    // The noise seed mixes in the shot index, so each shot gets new sensor noise over the same
    // scene.
    Noise noise(Hash(seed + static_cast<uint32_t>(shotIndex) * 7919u + 1u));
    const NoiseLevel level = NoiseOf(scene);
    // Scene coordinates: y from 0 to 1 down the picture, x in the same unit (0 to 4/3 at 4:3).
    const float unit = 1.f / static_cast<float>(height);
    for (int py = 0; py < height; ++py) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(py));
        // Pixel centres, not corners, hence the +0.5.
        const float y = (static_cast<float>(py) + 0.5f) * unit;
        for (int px = 0; px < width; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * unit;
            Rgb c;
            switch (scene) {
                case NaturalScene::Portrait:
                    c = Portrait(x, y, shotIndex, seed);
                    break;
                case NaturalScene::Fractal:
                    c = Fractal(x, y, shotIndex, seed);
                    break;
                case NaturalScene::NoisyRoom:
                    c = NoisyRoom(x, y, shotIndex, seed);
                    break;
                case NaturalScene::DarkRoom:
                    c = DarkRoom(x, y, shotIndex, seed);
                    break;
            }
            // One shared draw per pixel gives noise common to all channels; each channel then adds
            // its own draw scaled by chroma.
            const float common = level.luma * noise.Next();
            auto channel = [&](float v) {
                const float n = v + common + level.chroma * noise.Next();
                // Adding 0.5 before truncating rounds to nearest; the clamp also catches values
                // above 255 and negative noise near black.
                return static_cast<int>(std::clamp(n + 0.5f, 0.f, 255.f));
            };
            line[px] = qRgb(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    return shot;
}
