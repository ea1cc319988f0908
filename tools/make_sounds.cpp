// make_sounds DIR: synthesises the game's clips into DIR as 22050 Hz mono Ogg Vorbis files.
//
// Everything is computed from fixed numbers and seeded noise generators, with arithmetic that
// IEEE rounds alike everywhere (+ - * /, floor, frexp, ldexp, lround; sine, exp and log are our
// own), so the samples come out the same on every machine, and the files byte for byte the same
// wherever libvorbis is the same version; the committed copies in content/assets/clips can be
// checked against a fresh run.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;
constexpr double LN2 = 0.69314718055994530942;
// Partials above this would fold back below the Nyquist frequency as harsh noise.
constexpr double HIGHEST_PARTIAL = 10000.0;

// ---------------------------------------------------------------- deterministic math

double dsin(double x) {
    double r = x - std::floor(x / TWO_PI + 0.5) * TWO_PI;  // -pi..pi
    if (r > PI / 2) r = PI - r;
    else if (r < -PI / 2) r = -PI - r;
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 1; n <= 8; ++n) {
        term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
double dcos(double x) { return dsin(x + PI / 2); }
double dtan(double x) { return dsin(x) / dcos(x); }

double dexp(double x) {
    if (x < -700.0) return 0.0;
    const double k = std::floor(x / LN2 + 0.5);
    const double r = x - k * LN2;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 14; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}
double dpow2(double x) { return dexp(x * LN2); }
// Sine of a phase counted in cycles.
double cyc(double phase) { return dsin(TWO_PI * (phase - std::floor(phase))); }

// Natural logarithm of a positive number: x = m * 2^k with m in [1, 2), then
// ln m = 2 atanh((m - 1) / (m + 1)) by its series, which converges fast there.
double dlog(double x) {
    int k = 0;
    const double m = std::frexp(x, &k) * 2.0;  // frexp gives [0.5, 1)
    const double y = (m - 1.0) / (m + 1.0), y2 = y * y;
    double term = y, sum = 0;
    for (int i = 0; i < 30; ++i) {
        sum += term / (2 * i + 1);
        term *= y2;
    }
    return 2.0 * sum + (k - 1) * LN2;
}

double midiHz(double note) { return 440.0 * dpow2((note - 69.0) / 12.0); }
// Per-sample factor of an exponential decay with time constant `tau` seconds.
double decayPerSample(double tau) { return dexp(-1.0 / (tau * RATE)); }
double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// splitmix64: small, fast, and the same sequence everywhere.
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed) {}
    uint64_t bits() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(bits() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double white() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t m_state;
};

// ---------------------------------------------------------------- buffers and filters

// A mono buffer. A looping one wraps what is written past its end round to its start, so a
// note ringing over the loop point sounds at the start exactly as it will when repeated.
struct Track {
    std::vector<double> s;
    bool wrap = false;
    explicit Track(size_t samples, bool looping = false) : s(samples, 0.0), wrap(looping) {}
    static Track seconds(double secs) { return Track(static_cast<size_t>(secs * RATE + 0.5)); }
    void add(long i, double v) {
        const long n = static_cast<long>(s.size());
        if (wrap) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[static_cast<size_t>(i)] += v;
    }
    void mix(const Track& other, double gain) {
        for (size_t i = 0; i < s.size() && i < other.s.size(); ++i) s[i] += other.s[i] * gain;
    }
};

long at(double seconds) { return static_cast<long>(std::floor(seconds * RATE + 0.5)); }

// Topology-preserving state-variable filter: stable however its cutoff moves.
class Svf {
public:
    void set(double cutoff, double q) {
        if (cutoff > RATE * 0.45) cutoff = RATE * 0.45;
        const double g = dtan(PI * cutoff / RATE);
        m_k = 1.0 / q;
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    void process(double x) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        low = v2;
        band = v1;
        high = x - m_k * v1 - v2;
    }
    double low = 0, band = 0, high = 0;

private:
    double m_k = 1, m_a1 = 0, m_a2 = 0, m_a3 = 0, m_ic1 = 0, m_ic2 = 0;
};

// A mono Schroeder-Moorer reverb: eight damped combs in parallel, four all-passes in series.
class Reverb {
public:
    Reverb(double room, double damp) {
        static const int COMBS[8] = {557, 593, 641, 677, 709, 743, 779, 811};
        static const int PASSES[4] = {278, 220, 170, 112};
        for (int c : COMBS) m_combs.push_back(Comb{std::vector<double>(static_cast<size_t>(c), 0.0), 0, 0.0});
        for (int a : PASSES) m_passes.push_back(Pass{std::vector<double>(static_cast<size_t>(a), 0.0), 0});
        m_feedback = 0.7 + 0.28 * room;
        m_damp = 0.4 * damp;
    }
    double process(double x) {
        const double in = x * 0.015;
        double out = 0;
        for (Comb& c : m_combs) {
            const double y = c.buf[c.at];
            c.store = y * (1.0 - m_damp) + c.store * m_damp;
            c.buf[c.at] = in + c.store * m_feedback;
            if (++c.at == c.buf.size()) c.at = 0;
            out += y;
        }
        for (Pass& p : m_passes) {
            const double b = p.buf[p.at];
            p.buf[p.at] = out + b * 0.5;
            if (++p.at == p.buf.size()) p.at = 0;
            out = b - out;
        }
        return out * 3.0;
    }

private:
    struct Comb {
        std::vector<double> buf;
        size_t at;
        double store;
    };
    struct Pass {
        std::vector<double> buf;
        size_t at;
    };
    std::vector<Comb> m_combs;
    std::vector<Pass> m_passes;
    double m_feedback, m_damp;
};

// Adds `send` through a reverb into `out`. A looping track is run through twice and the second
// pass kept, so the reverb is already ringing from the loop's end when it starts again.
void addReverb(Track& out, const Track& send, double room, double damp, double wet) {
    Reverb r(room, damp);
    const size_t n = send.s.size();
    const int passes = out.wrap ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < n; ++i) {
            const double y = r.process(send.s[i]);
            if (p == passes - 1) out.s[i] += y * wet;
        }
}

// Removes rumble and any offset below 25 Hz (looping tracks in steady state, as above).
void lowCut(Track& t) {
    const double a = dexp(-TWO_PI * 25.0 / RATE);
    double prevIn = 0, prevOut = 0;
    const int passes = t.wrap ? 2 : 1;
    std::vector<double> out(t.s.size());
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < t.s.size(); ++i) {
            const double y = a * (prevOut + t.s[i] - prevIn);
            prevIn = t.s[i];
            prevOut = y;
            out[i] = y;
        }
    t.s = out;
}

// Scales to the given peak and fades the last moments of a one-shot clip to silence.
void finish(Track& t, double peak) {
    double top = 0;
    for (double v : t.s) top = std::fabs(v) > top ? std::fabs(v) : top;
    const double gain = top > 0 ? peak / top : 0.0;
    for (double& v : t.s) v *= gain;
    if (t.wrap) return;
    const size_t fade = static_cast<size_t>(0.03 * RATE);
    const size_t n = t.s.size();
    for (size_t i = 0; i < fade && i < n; ++i) t.s[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

// ---------------------------------------------------------------- sound makers

// One damped sinusoid, the building block of every knock and ring.
void mode(Track& t, double start, double hz, double amp, double tau, double attack = 0.0006) {
    if (hz >= HIGHEST_PARTIAL) return;
    const long s0 = at(start);
    const long len = static_cast<long>(tau * 9.0 * RATE) + 1;
    const double d = decayPerSample(tau);
    const long attackLen = static_cast<long>(attack * RATE) + 1;
    double env = amp;
    for (long i = 0; i < len; ++i) {
        const double ramp = i < attackLen ? static_cast<double>(i) / attackLen : 1.0;
        t.add(s0 + i, env * ramp * cyc(hz * i / RATE));
        env *= d;
    }
}

enum class Pass { Low, Band, High };

// A burst of filtered noise: attack, then an exponential decay.
void noiseBurst(Track& t, Noise& rng, double start, double amp, double tau, Pass pass, double cutoff, double q,
                double attack = 0.0005) {
    Svf f;
    f.set(cutoff, q);
    const long s0 = at(start);
    const long len = static_cast<long>(tau * 9.0 * RATE) + 1;
    const long attackLen = static_cast<long>(attack * RATE) + 1;
    const double d = decayPerSample(tau);
    double env = amp;
    for (long i = 0; i < len; ++i) {
        f.process(rng.white());
        const double x = pass == Pass::Low ? f.low : (pass == Pass::Band ? f.band : f.high);
        const double ramp = i < attackLen ? static_cast<double>(i) / attackLen : 1.0;
        t.add(s0 + i, x * env * ramp);
        env *= d;
    }
}

// Sustained notes: an attack, a slow decay while held, and a release after `dur`.
struct Env {
    double attack, tau, release;
    double at(double t, double dur) const {
        double a = t < attack ? t / attack : 1.0;
        double v = a * dexp(-t / tau);
        if (t > dur) v *= dexp(-(t - dur) / release);
        return v;
    }
    double length(double dur) const { return dur + release * 8.0; }
};

// Electric piano: a 1:1 frequency-modulated tone whose brightness fades as it rings, with a
// soft bell-like tine on the attack. `bendCents` glides the pitch over the held part.
void epiano(Track& t, double start, double dur, double note, double vel, double bendCents = 0.0) {
    const double hz0 = midiHz(note);
    const Env env{0.002, 1.8, 0.12};
    const long s0 = at(start);
    const long len = static_cast<long>(env.length(dur) * RATE);
    double phase = 0, tine = 0;
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double bend = bendCents * clamp01(time / (dur > 0 ? dur : 1.0));
        const double hz = hz0 * dpow2(bend / 1200.0);
        phase += hz / RATE;
        tine += hz * 7.0 / RATE;
        phase -= std::floor(phase);
        tine -= std::floor(tine);
        const double index = vel * (1.6 * dexp(-time / 0.22) + 0.35);
        double v = dsin(TWO_PI * phase + index * cyc(phase));
        if (hz * 7.0 < HIGHEST_PARTIAL) v += 0.22 * vel * dexp(-time / 0.045) * cyc(tine);
        t.add(s0 + i, v * env.at(time, dur) * vel);
    }
}

// Vibraphone-like mallet: fundamental, the bar's 4th and 10th partials, a slow tremolo.
void vibes(Track& t, Noise& rng, double start, double dur, double note, double vel) {
    const double hz = midiHz(note);
    const long s0 = at(start);
    const double release = 0.18;
    const long len = static_cast<long>((dur + release * 8.0) * RATE);
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double ph = hz * time;
        double v = dexp(-time / 1.5) * cyc(ph);
        if (hz * 4.0 < HIGHEST_PARTIAL) v += 0.2 * dexp(-time / 0.22) * cyc(4.0 * ph);
        if (hz * 10.0 < HIGHEST_PARTIAL) v += 0.05 * dexp(-time / 0.035) * cyc(10.0 * ph);
        double a = time < 0.0015 ? time / 0.0015 : 1.0;
        if (time > dur) a *= dexp(-(time - dur) / release);
        const double tremolo = 1.0 + 0.12 * cyc(5.2 * time);
        t.add(s0 + i, v * a * tremolo * vel);
    }
    noiseBurst(t, rng, start, 0.05 * vel, 0.002, Pass::Band, 3500, 0.8);
}

// Round plucked bass: a brief FM bite on the attack and a touch of second harmonic.
void bass(Track& t, double start, double dur, double note, double vel) {
    const double hz = midiHz(note);
    const Env env{0.004, 1.1, 0.05};
    const long s0 = at(start);
    const long len = static_cast<long>(env.length(dur) * RATE);
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double ph = hz * time;
        double v = dsin(TWO_PI * (ph - std::floor(ph)) + 0.9 * dexp(-time / 0.06) * cyc(ph));
        // Overtones, so the line is heard where a small speaker has no low end.
        v += 0.4 * dexp(-time / 0.5) * cyc(2.0 * ph) + 0.15 * dexp(-time / 0.25) * cyc(3.0 * ph);
        t.add(s0 + i, v * env.at(time, dur) * vel);
    }
}

// Glockenspiel: the inharmonic partials of a struck bar, each ringing for its own time.
void glock(Track& t, double start, double note, double vel) {
    static const double RATIOS[4] = {1.0, 2.756, 5.404, 8.933};
    static const double AMPS[4] = {1.0, 0.45, 0.22, 0.1};
    static const double TAUS[4] = {0.9, 0.32, 0.13, 0.06};
    const double hz = midiHz(note);
    for (int p = 0; p < 4; ++p) mode(t, start, hz * RATIOS[p], AMPS[p] * vel, TAUS[p], 0.0008);
}

// Marimba: a warm wooden bar, short and round.
void marimba(Track& t, Noise& rng, double start, double note, double vel) {
    const double hz = midiHz(note);
    mode(t, start, hz, vel, 0.42, 0.001);
    mode(t, start, hz * 3.93, 0.3 * vel, 0.07, 0.001);
    mode(t, start, hz * 9.8, 0.07 * vel, 0.018, 0.001);
    noiseBurst(t, rng, start, 0.08 * vel, 0.0025, Pass::Band, 2500, 0.9);
}

// Brass: a band-limited sawtooth whose upper harmonics open with the breath, with an optional
// scoop into the note and a vibrato that grows in after `vibDelay`.
struct BrassStyle {
    double bright = 1.0;     // how far the harmonics reach at full breath
    double scoopCents = 0;   // starts this far below and glides up
    double vibCents = 0;
    double vibDelay = 0.25;
    double vibRate = 5.5;
    double attack = 0.03;
    double release = 0.08;
    double dropCents = 0;    // a sag over the held note (a sad ending)
    double slope = 1.0;      // harmonic n has 1/n^slope of the fundamental: lower is brassier
};
void brass(Track& t, double start, double dur, double note, double vel, const BrassStyle& st) {
    const double hz0 = midiHz(note);
    const long s0 = at(start);
    const long len = static_cast<long>((dur + st.release * 8.0) * RATE);
    double phase = 0;
    std::vector<double> weight(64, 0.0), tilt(64, 0.0);
    for (int n = 1; n < 64; ++n) tilt[static_cast<size_t>(n)] = dexp(-st.slope * dlog(n));
    int count = 0;
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        double breath = 1.0 - dexp(-time / st.attack);
        breath *= 0.85 + 0.15 * dexp(-time / 0.4);  // a little bloom, then settle
        if (time > dur) breath *= dexp(-(time - dur) / st.release);
        double cents = -st.scoopCents * dexp(-time / 0.04);
        const double vibIn = clamp01((time - st.vibDelay) / 0.3);
        cents += st.vibCents * vibIn * cyc(st.vibRate * time);
        cents -= st.dropCents * clamp01(time / (dur > 0 ? dur : 1.0));
        const double hz = hz0 * dpow2(cents / 1200.0);
        phase += hz / RATE;
        phase -= std::floor(phase);
        if (i % 32 == 0) {
            // Louder is brighter: the spectrum's reach follows the breath.
            const double reach = st.bright * (1.5 + 9.0 * breath * vel);
            count = 0;
            for (int n = 1; n < 64 && n * hz < HIGHEST_PARTIAL; ++n) {
                weight[static_cast<size_t>(n)] = dexp(-(n - 1) / reach) * tilt[static_cast<size_t>(n)];
                count = n;
            }
        }
        // sin(n x) by the Chebyshev recurrence: one sine and cosine per sample.
        const double x = TWO_PI * phase;
        const double s1 = dsin(x), c2 = 2.0 * dcos(x);
        double prev = 0, cur = s1, v = 0;
        for (int n = 1; n <= count; ++n) {
            v += weight[static_cast<size_t>(n)] * cur;
            const double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        t.add(s0 + i, v * breath * vel * 0.5);
    }
}

// Drums.
void kick(Track& t, Noise& rng, double start, double vel) {
    const long s0 = at(start);
    const long len = static_cast<long>(0.5 * RATE);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        phase += (46.0 + 105.0 * dexp(-time / 0.03)) / RATE;
        const double a = (time < 0.002 ? time / 0.002 : 1.0) * dexp(-time / 0.2);
        t.add(s0 + i, cyc(phase) * a * vel);
    }
    noiseBurst(t, rng, start, 0.12 * vel, 0.0015, Pass::Low, 3000, 0.7);
}
void hat(Track& t, Noise& rng, double start, double vel, double tau = 0.025) {
    noiseBurst(t, rng, start, vel, tau, Pass::High, 7000, 0.8);
    noiseBurst(t, rng, start, 0.4 * vel, tau * 0.7, Pass::Band, 9000, 2.0);
}
void snap(Track& t, Noise& rng, double start, double vel) {
    for (int k = 0; k < 3; ++k) noiseBurst(t, rng, start + 0.008 * k, vel * (1.0 - 0.2 * k), 0.003, Pass::Band, 1900, 1.3);
    noiseBurst(t, rng, start + 0.024, 0.8 * vel, 0.06, Pass::Band, 1700, 1.1);
    mode(t, start, 330, 0.25 * vel, 0.018);
}
// A cymbal that swells in and rings out.
void cymbal(Track& t, Noise& rng, double start, double vel, double swell, double tau) {
    Svf hp, bp;
    hp.set(4500, 0.7);
    bp.set(7500, 1.5);
    const long s0 = at(start);
    const long len = static_cast<long>((swell + tau * 8.0) * RATE);
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double a = time < swell ? time / swell : dexp(-(time - swell) / tau);
        const double n = rng.white();
        hp.process(n);
        bp.process(n);
        t.add(s0 + i, (hp.high * 0.7 + bp.band * 0.5) * a * vel);
    }
}

// ---------------------------------------------------------------- the clips

// Putter on ball: a crisp click with a short metallic ring from the club head.
Track stroke() {
    Noise rng(101);
    Track t = Track::seconds(0.35);
    noiseBurst(t, rng, 0.0, 0.9, 0.0012, Pass::Band, 4200, 0.9);
    mode(t, 0.0, 2630, 0.45, 0.028);
    mode(t, 0.0, 4120, 0.3, 0.016);
    mode(t, 0.0, 5870, 0.18, 0.009);
    mode(t, 0.0, 910, 0.55, 0.011);
    mode(t, 0.0, 430, 0.35, 0.02);
    Track room = t;
    addReverb(t, room, 0.35, 0.5, 0.1);
    lowCut(t);
    finish(t, 0.8);
    return t;
}

// Ball against a rail: a duller wooden knock.
Track wall() {
    Noise rng(202);
    Track t = Track::seconds(0.4);
    noiseBurst(t, rng, 0.0, 0.7, 0.002, Pass::Low, 2500, 0.8);
    mode(t, 0.0, 196, 0.5, 0.05, 0.001);
    mode(t, 0.0, 487, 0.6, 0.032);
    mode(t, 0.0, 1023, 0.45, 0.015);
    mode(t, 0.0, 1712, 0.25, 0.008);
    mode(t, 0.0, 2390, 0.12, 0.005);
    Track room = t;
    addReverb(t, room, 0.4, 0.5, 0.12);
    lowCut(t);
    finish(t, 0.75);
    return t;
}

// Into the water: a low plunge, spray that darkens as it falls back, rising bubbles.
Track splash() {
    Noise rng(303);
    Track t = Track::seconds(1.5);
    // the plunge: a thump whose pitch falls
    {
        double phase = 0;
        for (long i = 0; i < at(0.4); ++i) {
            const double time = static_cast<double>(i) / RATE;
            phase += (55.0 + 120.0 * dexp(-time / 0.05)) / RATE;
            t.add(i, 0.7 * cyc(phase) * dexp(-time / 0.09) * (time < 0.003 ? time / 0.003 : 1.0));
        }
    }
    // spray: noise through a band that sweeps down
    {
        Svf f;
        for (long i = 0; i < at(1.2); ++i) {
            const double time = static_cast<double>(i) / RATE;
            if (i % 16 == 0) f.set(700.0 + 2600.0 * dexp(-time / 0.18), 0.9);
            f.process(rng.white());
            const double a = (time < 0.006 ? time / 0.006 : 1.0) * dexp(-time / 0.22);
            t.add(i, f.band * a * 0.9);
        }
    }
    // wash: darker noise that lingers
    noiseBurst(t, rng, 0.01, 0.25, 0.35, Pass::Low, 900, 0.7, 0.02);
    // bubbles: each a short sine whose pitch rises as it nears the surface
    for (int b = 0; b < 16; ++b) {
        const double early = rng.uniform();  // two draws multiplied: most bubbles come early
        const double start = 0.06 + 0.85 * early * rng.uniform();
        const double f0 = rng.range(450, 1500);
        const double tau = rng.range(0.015, 0.045);
        const double amp = 0.22 * (1.0 - start);
        double phase = 0;
        const long s0 = at(start);
        for (long i = 0; i < static_cast<long>(tau * 7 * RATE); ++i) {
            const double time = static_cast<double>(i) / RATE;
            phase += f0 * (1.0 + 9.0 * time) / RATE;
            t.add(s0 + i, amp * cyc(phase) * dexp(-time / tau) * (i < 20 ? i / 20.0 : 1.0));
        }
    }
    // droplets falling back
    for (int d = 0; d < 7; ++d) {
        // one draw a statement: the order of a call's arguments differs between compilers
        const double when = rng.range(0.25, 1.0);
        const double hz = rng.range(1600, 3200);
        const double amp = rng.range(0.04, 0.1);
        mode(t, when, hz, amp, 0.012, 0.001);
    }
    Track room = t;
    addReverb(t, room, 0.5, 0.4, 0.15);
    lowCut(t);
    finish(t, 0.8);
    return t;
}

// The ball drops into the cup: a hollow clunk, then rattles that come quicker and softer.
Track cup() {
    Noise rng(404);
    Track t = Track::seconds(1.0);
    static const double HITS[8] = {0.0, 0.105, 0.185, 0.245, 0.29, 0.322, 0.345, 0.36};
    static const double LEVEL[8] = {1.0, 0.6, 0.45, 0.33, 0.24, 0.17, 0.12, 0.08};
    for (int h = 0; h < 8; ++h) {
        const double s = HITS[h], v = LEVEL[h];
        const double vary = 0.8 + 0.4 * rng.uniform();  // the ball hits a little differently each time
        noiseBurst(t, rng, s, 0.5 * v, 0.0015, Pass::Band, 3000, 0.8);
        mode(t, s, 620, 0.6 * v * vary, 0.06);
        mode(t, s, 1340, 0.45 * v, 0.04);
        mode(t, s, 2210, 0.3 * v * (2.0 - vary), 0.024);
        mode(t, s, 3450, 0.15 * v, 0.012);
    }
    mode(t, 0.0, 178, 0.8, 0.09, 0.002);  // the cavity's hollow note on the first drop
    Track room = t;
    addReverb(t, room, 0.35, 0.5, 0.12);
    lowCut(t);
    finish(t, 0.85);
    return t;
}

// A failed hole: the sad trombone, sagging on its last note.
Track fail() {
    Track t = Track::seconds(2.1);
    BrassStyle st;
    st.bright = 1.3;
    st.slope = 0.55;  // brassy enough to carry on a phone's small speaker
    st.scoopCents = 40;
    st.vibDelay = 10;  // no vibrato on the first three
    const double notes[4] = {55, 54, 53, 52};
    for (int n = 0; n < 3; ++n) brass(t, 0.34 * n, 0.3, notes[n], 0.8, st);
    BrassStyle last = st;
    last.vibCents = 28;
    last.vibDelay = 0.15;
    last.vibRate = 5.0;
    last.dropCents = 35;
    last.release = 0.15;
    brass(t, 1.02, 0.8, notes[3], 0.85, last);
    Track room = t;
    addReverb(t, room, 0.6, 0.4, 0.18);
    lowCut(t);
    finish(t, 0.7);
    return t;
}

// Hole in one: a brass fanfare ending on a held major chord, with a glockenspiel sparkle.
Track holeInOne() {
    Noise rng(606);
    Track t = Track::seconds(3.2);
    BrassStyle stab;
    stab.attack = 0.012;
    stab.release = 0.05;
    stab.bright = 1.1;
    struct Chord { double at, dur; double notes[3]; double vel; };
    const Chord chords[5] = {{0.00, 0.10, {72, 76, 79}, 0.75},
                             {0.14, 0.10, {72, 76, 79}, 0.75},
                             {0.28, 0.10, {72, 76, 79}, 0.8},
                             {0.42, 0.26, {72, 77, 81}, 0.85},
                             {0.74, 0.26, {74, 79, 83}, 0.9}};
    for (const Chord& c : chords) {
        for (double n : c.notes) brass(t, c.at, c.dur, n, c.vel, stab);
        bass(t, c.at, c.dur, c.notes[0] - 24, 0.5);
    }
    BrassStyle hold;
    hold.attack = 0.02;
    hold.bright = 1.2;
    hold.vibCents = 12;
    hold.vibDelay = 0.35;
    hold.release = 0.25;
    for (double n : {76.0, 79.0, 84.0}) brass(t, 1.06, 1.3, n, 0.95, hold);
    brass(t, 1.06, 1.3, 60, 0.7, hold);
    bass(t, 1.06, 1.4, 48, 0.7);
    // timpani-like thumps under each chord change
    for (double s : {0.42, 0.74, 1.06}) {
        double phase = 0;
        for (long i = 0; i < at(0.6); ++i) {
            const double time = static_cast<double>(i) / RATE;
            phase += (98.0 + 30.0 * dexp(-time / 0.02)) / RATE;
            t.add(at(s) + i, 0.45 * cyc(phase) * dexp(-time / 0.25) * (i < 40 ? i / 40.0 : 1.0));
        }
    }
    const double sparkle[6] = {84, 88, 91, 96, 91, 96};
    for (int k = 0; k < 6; ++k) glock(t, 1.06 + 0.075 * k, sparkle[k], 0.3);
    cymbal(t, rng, 0.9, 0.08, 0.16, 0.7);
    Track room = t;
    addReverb(t, room, 0.8, 0.3, 0.3);
    lowCut(t);
    finish(t, 0.85);
    return t;
}

// Under par: a bright rising arpeggio landing on a ringing chord.
Track underPar() {
    Noise rng(707);
    Track t = Track::seconds(1.8);
    const double run[5] = {67, 72, 76, 79, 84};
    for (int k = 0; k < 5; ++k) marimba(t, rng, 0.07 * k, run[k], 0.8);
    for (double n : {84.0, 88.0, 91.0}) glock(t, 0.42, n, 0.35);
    for (double n : {72.0, 76.0, 79.0}) epiano(t, 0.42, 0.7, n, 0.45);
    bass(t, 0.42, 0.7, 48, 0.5);
    Track room = t;
    addReverb(t, room, 0.7, 0.35, 0.25);
    lowCut(t);
    finish(t, 0.8);
    return t;
}

// Over par: three falling notes, the last one sagging — "oh well", not a disaster.
Track overPar() {
    Noise rng(808);
    Track t = Track::seconds(1.7);
    epiano(t, 0.0, 0.2, 70, 0.7);
    epiano(t, 0.24, 0.2, 69, 0.7);
    epiano(t, 0.48, 0.75, 68, 0.75, -30);
    epiano(t, 0.48, 0.75, 65, 0.5, -30);
    bass(t, 0.48, 0.75, 41, 0.6);
    marimba(t, rng, 0.0, 58, 0.3);
    marimba(t, rng, 0.24, 57, 0.3);
    marimba(t, rng, 0.48, 56, 0.35);
    Track room = t;
    addReverb(t, room, 0.6, 0.4, 0.2);
    lowCut(t);
    finish(t, 0.7);
    return t;
}

// Par: two calm notes settling on a warm chord, neither a cheer nor a sigh.
Track par() {
    Noise rng(1010);
    Track t = Track::seconds(1.4);
    marimba(t, rng, 0.0, 67, 0.6);
    marimba(t, rng, 0.16, 72, 0.65);
    for (double n : {64.0, 67.0, 72.0}) epiano(t, 0.16, 0.6, n, 0.45);
    bass(t, 0.16, 0.6, 48, 0.5);
    Track room = t;
    addReverb(t, room, 0.6, 0.4, 0.2);
    lowCut(t);
    finish(t, 0.7);
    return t;
}

// A button: a small, soft wooden tick.
Track click() {
    Noise rng(909);
    Track t = Track::seconds(0.07);
    noiseBurst(t, rng, 0.0, 0.4, 0.0008, Pass::High, 3000, 0.7);
    mode(t, 0.0, 1250, 0.6, 0.011, 0.0004);
    mode(t, 0.0, 3400, 0.35, 0.004, 0.0003);
    finish(t, 0.5);
    return t;
}

// The menu and course music: eight swung bars at 104 beats a minute, vibraphone melody over
// electric-piano chords, round bass and brushed drums. It loops without a seam: notes that ring
// past the end are wrapped to the start.
Track music() {
    constexpr long BEAT = 12720;  // samples; a whole number keeps every bar the same length
    constexpr int BARS = 8;
    constexpr double SWING = 0.6;  // where the off-beat eighth falls within its beat
    const size_t total = static_cast<size_t>(BEAT) * 4 * BARS;
    auto when = [](double eighth) {
        const double beat = std::floor(eighth / 2.0);
        const double within = eighth - beat * 2.0;  // 0..2
        const double swung = within < 1.0 ? within * SWING : SWING + (within - 1.0) * (1.0 - SWING);
        return (beat + swung) * BEAT / RATE;
    };
    Noise rng(1001);
    Track melody(total, true), keys(total, true), low(total, true), drums(total, true), send(total, true);

    struct Note { int eighth, length, midi; };
    const std::vector<Note> tune = {
        {0, 2, 76}, {2, 2, 79}, {4, 1, 81}, {5, 1, 79}, {6, 2, 76},
        {8, 2, 72}, {10, 1, 74}, {11, 5, 76},
        {16, 2, 77}, {18, 1, 76}, {19, 2, 74}, {21, 1, 72}, {22, 2, 74},
        {24, 2, 71}, {26, 2, 74}, {28, 4, 67},
        {32, 2, 76}, {34, 2, 79}, {36, 1, 84}, {37, 1, 83}, {38, 1, 81}, {39, 1, 79},
        {40, 2, 81}, {42, 1, 79}, {43, 3, 76}, {46, 1, 74}, {47, 1, 76},
        {48, 2, 77}, {50, 2, 81}, {52, 1, 79}, {53, 1, 77}, {54, 1, 76}, {55, 1, 74},
        {56, 3, 74}, {59, 1, 71}, {60, 1, 74}, {61, 2, 79},
    };
    for (const Note& n : tune) {
        const double s = when(n.eighth);
        const double d = (when(n.eighth + n.length) - s) * 0.92;
        const double accent = n.eighth % 2 == 0 ? 0.9 : 0.75;
        vibes(melody, rng, s, d, n.midi, accent + 0.08 * rng.uniform());
    }

    // Chords, one voicing a bar (the last bar starts suspended), comped on 1, the and of 2, 4.
    const std::vector<std::vector<int>> voicing = {
        {60, 64, 67, 71}, {60, 64, 67, 69}, {60, 62, 65, 69}, {59, 62, 65, 69},
        {60, 64, 67, 71}, {60, 64, 67, 69}, {60, 64, 65, 69}, {59, 62, 65, 69}};
    const std::vector<int> suspended = {60, 62, 65, 67};
    struct Hit { int eighth, length; double vel; };
    const Hit comp[3] = {{0, 3, 0.55}, {3, 2, 0.42}, {6, 2, 0.48}};
    for (int bar = 0; bar < BARS; ++bar)
        for (int h = 0; h < 3; ++h) {
            const int e = bar * 8 + comp[h].eighth;
            const double s = when(e);
            const double d = (when(e + comp[h].length) - s) * 0.85;
            const std::vector<int>& chord = (bar == BARS - 1 && h == 0) ? suspended : voicing[static_cast<size_t>(bar)];
            for (size_t k = 0; k < chord.size(); ++k)
                epiano(keys, s + 0.004 * static_cast<double>(k), d, chord[k], comp[h].vel + 0.05 * rng.uniform());
        }

    // Bass: root, a push on the and of 2, the fifth, then a step leading to the next bar.
    const int bassLine[BARS][4] = {{48, 48, 43, 47}, {45, 45, 52, 49}, {50, 50, 45, 44}, {43, 43, 50, 47},
                                   {48, 48, 43, 47}, {45, 45, 52, 40}, {41, 41, 48, 42}, {43, 43, 50, 47}};
    const int bassAt[4][2] = {{0, 3}, {3, 1}, {4, 2}, {6, 2}};
    for (int bar = 0; bar < BARS; ++bar)
        for (int k = 0; k < 4; ++k) {
            const int e = bar * 8 + bassAt[k][0];
            const double s = when(e);
            const double d = (when(e + bassAt[k][1]) - s) * 0.8;
            bass(low, s, d, bassLine[bar][k], k == 0 ? 0.9 : 0.75);
        }

    // Drums: kick on 1 and 3 (a push into bars 5 and 1), snaps on 2 and 4, hats on every eighth.
    for (int bar = 0; bar < BARS; ++bar) {
        const int b = bar * 8;
        kick(drums, rng, when(b), 0.9);
        kick(drums, rng, when(b + 4), 0.75);
        if (bar == 3 || bar == 7) kick(drums, rng, when(b + 7), 0.55);
        snap(drums, rng, when(b + 2), 0.5);
        snap(drums, rng, when(b + 6), 0.55);
        for (int e = 0; e < 8; ++e) {
            const bool last = bar == BARS - 1 && e == 7;
            hat(drums, rng, when(b + e), (e % 2 ? 0.3 : 0.18) + 0.05 * rng.uniform(), last ? 0.12 : 0.025);
        }
    }

    Track mix(total, true);
    mix.mix(melody, 0.34);
    mix.mix(keys, 0.15);
    mix.mix(low, 0.42);
    mix.mix(drums, 0.5);
    send.mix(melody, 0.34);
    send.mix(keys, 0.15);
    send.mix(drums, 0.12);
    addReverb(mix, send, 0.72, 0.45, 0.28);
    lowCut(mix);
    finish(mix, 0.6);
    return mix;
}

// ---------------------------------------------------------------- files

// Ogg Vorbis through libvorbisenc. The encoder's arithmetic on the same input gives the same
// packets, and the stream's serial number is fixed rather than random, so the same library
// writes the same bytes.
constexpr float QUALITY = 0.3f;  // about 40 kbit/s at this rate, mono: clean for these sounds
constexpr int SERIAL = 0x6d676f6c;
constexpr int BLOCK = 1024;  // samples handed to the encoder at a time

void appendPages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// Empty when the encoder refuses its settings.
std::string oggBytes(const Track& t) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, RATE, QUALITY) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL);

    // The three headers come first, on pages of their own, as players expect.
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    std::string out;
    appendPages(stream, out, true);

    for (size_t at = 0;; at += BLOCK) {
        const size_t n = at < t.s.size() ? std::min<size_t>(BLOCK, t.s.size() - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                const double v = t.s[at + i];
                buffer[0][i] = static_cast<float>(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v));
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the clip
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                appendPages(stream, out, false);
            }
        }
        if (n == 0) break;
    }
    appendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

struct ClipMaker {
    const char* name;
    Track (*make)();
};

const ClipMaker CLIPS[] = {
    {"stroke", stroke}, {"wall", wall},         {"splash", splash},     {"cup", cup},         {"fail", fail},
    {"holeinone", holeInOne}, {"underpar", underPar}, {"overpar", overPar}, {"par", par}, {"click", click}, {"music", music},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const ClipMaker& c : CLIPS) {
        const std::filesystem::path file = dir / (std::string(c.name) + ".ogg");
        const std::string bytes = oggBytes(c.make());
        if (bytes.empty()) {
            std::fprintf(stderr, "make_sounds: the Vorbis encoder refused %s\n", file.string().c_str());
            return 1;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
