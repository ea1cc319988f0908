// make_sounds DIR: synthesises the game's clips into DIR as 44100 Hz Ogg Vorbis files: the
// effects mono, the two music pieces stereo.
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
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int RATE = 44100;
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
// Sine of a phase counted in cycles, from a table read with linear interpolation: minutes of
// music call it hundreds of millions of times, and the table's error (under 1e-6) is far below
// what the encoder keeps.
class SineTable {
public:
    static constexpr int SIZE = 8192;
    SineTable() : m_v(SIZE + 1) {
        for (int i = 0; i <= SIZE; ++i) m_v[static_cast<size_t>(i)] = dsin(TWO_PI * i / SIZE);
    }
    double operator()(double phase) const {
        const double x = (phase - std::floor(phase)) * SIZE;
        const int i = static_cast<int>(x);
        const double f = x - i;
        return m_v[static_cast<size_t>(i)] + f * (m_v[static_cast<size_t>(i) + 1] - m_v[static_cast<size_t>(i)]);
    }

private:
    std::vector<double> m_v;
};
const SineTable SINE;
inline double cyc(double phase) { return SINE(phase); }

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
// The delays are counted at 22050 Hz and scaled to the rate; `spread` lengthens each a little,
// so the two sides of a stereo room ring apart rather than as one.
class Reverb {
public:
    Reverb(double room, double damp, int spread = 0) {
        static const int COMBS[8] = {557, 593, 641, 677, 709, 743, 779, 811};
        static const int PASSES[4] = {278, 220, 170, 112};
        const int scale = RATE / 22050;
        for (int c : COMBS)
            m_combs.push_back(Comb{std::vector<double>(static_cast<size_t>(c * scale + spread), 0.0), 0, 0.0});
        for (int a : PASSES)
            m_passes.push_back(Pass{std::vector<double>(static_cast<size_t>(a * scale + spread), 0.0), 0});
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
void addReverb(Track& out, const Track& send, double room, double damp, double wet, int spread = 0) {
    Reverb r(room, damp, spread);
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

// An exponential decay from 1 with time constant `tau` seconds, one sample a step: a running
// product costs a multiplication where exp per sample would cost a series.
class Decay {
public:
    explicit Decay(double tau) : m_d(decayPerSample(tau)) {}
    double next() {
        const double v = m_v;
        m_v *= m_d;
        return v;
    }

private:
    double m_v = 1.0, m_d;
};

// Sustained notes: an attack, a slow decay while held, and a release after `dur`.
struct Env {
    double attack, tau, release;
    double length(double dur) const { return dur + release * 8.0; }
};
// Walks an envelope sample by sample.
class EnvRun {
public:
    EnvRun(const Env& e, double dur)
        : m_attack(e.attack * RATE), m_held(static_cast<long>(dur * RATE)), m_hold(e.tau), m_release(e.release) {}
    double next() {
        const double a = m_i < m_attack ? m_i / m_attack : 1.0;
        double v = a * m_hold.next();
        if (m_i > m_held) v *= m_release.next();
        ++m_i;
        return v;
    }

private:
    double m_attack;
    long m_held;
    Decay m_hold, m_release;
    long m_i = 0;
};

// Electric piano: a 1:1 frequency-modulated tone whose brightness fades as it rings, with a
// soft bell-like tine on the attack. `bendCents` glides the pitch over the held part.
void epiano(Track& t, double start, double dur, double note, double vel, double bendCents = 0.0) {
    const double hz0 = midiHz(note);
    const Env env{0.002, 1.8, 0.12};
    EnvRun shape(env, dur);
    Decay bright(0.22), ping(0.045);
    const long s0 = at(start);
    const long len = static_cast<long>(env.length(dur) * RATE);
    double phase = 0, tine = 0;
    for (long i = 0; i < len; ++i) {
        double hz = hz0;
        if (bendCents != 0.0) {
            const double time = static_cast<double>(i) / RATE;
            hz *= dpow2(bendCents * clamp01(time / (dur > 0 ? dur : 1.0)) / 1200.0);
        }
        phase += hz / RATE;
        tine += hz * 7.0 / RATE;
        phase -= std::floor(phase);
        tine -= std::floor(tine);
        const double index = vel * (1.6 * bright.next() + 0.35);
        double v = cyc(phase + index * cyc(phase) / TWO_PI);
        const double p = ping.next();
        if (hz * 7.0 < HIGHEST_PARTIAL) v += 0.22 * vel * p * cyc(tine);
        t.add(s0 + i, v * shape.next() * vel);
    }
}

// Vibraphone-like mallet: fundamental, the bar's 4th and 10th partials, a slow tremolo.
void vibes(Track& t, Noise& rng, double start, double dur, double note, double vel) {
    const double hz = midiHz(note);
    const long s0 = at(start);
    const double release = 0.18;
    const long len = static_cast<long>((dur + release * 8.0) * RATE);
    const long held = static_cast<long>(dur * RATE), attack = static_cast<long>(0.0015 * RATE);
    Decay ring(1.5), fourth(0.22), tenth(0.035), out(release);
    for (long i = 0; i < len; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double ph = hz * time;
        double v = ring.next() * cyc(ph);
        const double f = fourth.next(), g = tenth.next();
        if (hz * 4.0 < HIGHEST_PARTIAL) v += 0.2 * f * cyc(4.0 * ph);
        if (hz * 10.0 < HIGHEST_PARTIAL) v += 0.05 * g * cyc(10.0 * ph);
        double a = i < attack ? static_cast<double>(i) / attack : 1.0;
        if (i > held) a *= out.next();
        const double tremolo = 1.0 + 0.12 * cyc(5.2 * time);
        t.add(s0 + i, v * a * tremolo * vel);
    }
    noiseBurst(t, rng, start, 0.05 * vel, 0.002, Pass::Band, 3500, 0.8);
}

// Round plucked bass: a brief FM bite on the attack and a touch of second harmonic.
void bass(Track& t, double start, double dur, double note, double vel) {
    const double hz = midiHz(note);
    const Env env{0.004, 1.1, 0.05};
    EnvRun shape(env, dur);
    Decay bite(0.06), second(0.5), third(0.25);
    const long s0 = at(start);
    const long len = static_cast<long>(env.length(dur) * RATE);
    for (long i = 0; i < len; ++i) {
        const double ph = hz * static_cast<double>(i) / RATE;
        double v = cyc(ph + 0.9 * bite.next() * cyc(ph) / TWO_PI);
        // Overtones, so the line is heard where a small speaker has no low end.
        v += 0.4 * second.next() * cyc(2.0 * ph) + 0.15 * third.next() * cyc(3.0 * ph);
        t.add(s0 + i, v * shape.next() * vel);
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
    double bright = 1.0;    // how far the harmonics reach at full breath
    double scoopCents = 0;  // starts this far below and glides up
    double vibCents = 0;
    double vibDelay = 0.25;
    double vibRate = 5.5;
    double attack = 0.03;
    double release = 0.08;
    double dropCents = 0;  // a sag over the held note (a sad ending)
    double slope = 1.0;    // harmonic n has 1/n^slope of the fundamental: lower is brassier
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
        const double s1 = cyc(phase), c2 = 2.0 * cyc(phase + 0.25);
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
    const long attack = static_cast<long>(0.002 * RATE);
    Decay drop(0.03), body(0.2);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        phase += (46.0 + 105.0 * drop.next()) / RATE;
        const double a = (i < attack ? static_cast<double>(i) / attack : 1.0) * body.next();
        t.add(s0 + i, cyc(phase) * a * vel);
    }
    noiseBurst(t, rng, start, 0.12 * vel, 0.0015, Pass::Low, 3000, 0.7);
}
void hat(Track& t, Noise& rng, double start, double vel, double tau = 0.025) {
    noiseBurst(t, rng, start, vel, tau, Pass::High, 7000, 0.8);
    noiseBurst(t, rng, start, 0.4 * vel, tau * 0.7, Pass::Band, 9000, 2.0);
}
void snap(Track& t, Noise& rng, double start, double vel) {
    for (int k = 0; k < 3; ++k)
        noiseBurst(t, rng, start + 0.008 * k, vel * (1.0 - 0.2 * k), 0.003, Pass::Band, 1900, 1.3);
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
    struct Chord {
        double at, dur;
        double notes[3];
        double vel;
    };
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

// ---------------------------------------------------------------- the music

// A stereo pair of tracks.
struct Stereo {
    Track left, right;
    Stereo(size_t samples, bool looping) : left(samples, looping), right(samples, looping) {}
    // Adds a mono layer at `pan` (-1 left .. 1 right) and `gain`.
    void add(const Track& layer, double pan, double gain) {
        left.mix(layer, gain * (1.0 - pan) * 0.5);
        right.mix(layer, gain * (1.0 + pan) * 0.5);
    }
};

// How a piece plays: its beat, its swing and the level of each part.
struct Feel {
    long beat;     // samples; a whole number keeps every bar the same length
    double swing;  // where the off-beat eighth falls within its beat (0.5: straight)
    double drums;  // level of kick, snaps and hats
    bool snaps;    // snaps on 2 and 4, or only a rim of hats
    uint64_t seed;
};

struct Note {
    int eighth, length, midi;
};

// Eight bars of a piece. Every part is optional, so one chord sequence can be heard as the full
// band, as a quiet break or with a counter-melody on top.
struct Section {
    std::vector<std::vector<int>> chords;  // one voicing a bar
    std::vector<int> roots;                // the bass's root a bar
    std::vector<Note> tune;                // the vibraphone's melody
    bool drums = true;
    bool arpeggio = false;     // marimba eighths through each chord
    bool glockDouble = false;  // the melody again, two octaves up, on glockenspiel
    bool comp = true;          // electric-piano chords on 1, the and of 2, 4
};

// Rendered electric-piano notes by pitch, length and velocity: a piece's chords come back bar
// after bar and section after section, so most are rendered once and copied.
class KeysCache {
public:
    void play(Track& t, double start, double dur, int note, double vel) {
        const long len = static_cast<long>(dur * RATE);
        const long level = std::lround(vel * 1000.0);
        const auto key = std::make_tuple(note, len, level);
        auto it = m_notes.find(key);
        if (it == m_notes.end()) {
            const double d = static_cast<double>(len) / RATE;
            Track made(static_cast<size_t>(d * RATE + 0.12 * 8.0 * RATE) + 2);
            epiano(made, 0.0, d, note, static_cast<double>(level) / 1000.0);
            it = m_notes.emplace(key, std::move(made)).first;
        }
        const long s0 = at(start);
        for (size_t i = 0; i < it->second.s.size(); ++i) t.add(s0 + static_cast<long>(i), it->second.s[i]);
    }

private:
    std::map<std::tuple<int, long, long>, Track> m_notes;
};

constexpr int BARS = 8;
// What a section's notes may ring past its end, the reverb's tail included.
constexpr double TAIL_SECONDS = 4.0;

// Renders one section with its tail, starting at sample 0; the piece lays copies of it down.
Stereo renderSection(const Feel& feel, const Section& sec, uint64_t seed, KeysCache& cache) {
    const long bar = feel.beat * 4;
    const size_t total = static_cast<size_t>(bar * BARS + static_cast<long>(TAIL_SECONDS * RATE));
    auto when = [&feel](double eighth) {
        const double beat = std::floor(eighth / 2.0);
        const double within = eighth - beat * 2.0;  // 0..2
        const double swung = within < 1.0 ? within * feel.swing : feel.swing + (within - 1.0) * (1.0 - feel.swing);
        return (beat + swung) * static_cast<double>(feel.beat) / RATE;
    };
    Noise rng(seed);
    Track melody(total), sparkle(total), keys(total), arp(total), low(total), drums(total);

    for (const Note& n : sec.tune) {
        const double s = when(n.eighth);
        const double d = (when(n.eighth + n.length) - s) * 0.92;
        const double accent = n.eighth % 2 == 0 ? 0.9 : 0.75;
        vibes(melody, rng, s, d, n.midi, accent + 0.08 * rng.uniform());
        if (sec.glockDouble) glock(sparkle, s, n.midi + 12, 0.3);
    }

    struct Hit {
        int eighth, length;
        double vel;
    };
    const Hit comp[3] = {{0, 3, 0.55}, {3, 2, 0.42}, {6, 2, 0.48}};
    for (int b = 0; b < BARS && sec.comp; ++b)
        for (const Hit& h : comp) {
            const int e = b * 8 + h.eighth;
            const double s = when(e);
            const double d = (when(e + h.length) - s) * 0.85;
            const std::vector<int>& chord = sec.chords[static_cast<size_t>(b)];
            // the top voice a touch louder, so the chord's colour is heard
            for (size_t k = 0; k < chord.size(); ++k)
                cache.play(keys, s + 0.004 * static_cast<double>(k), d, chord[k],
                           h.vel + (k + 1 == chord.size() ? 0.05 : 0.0));
        }
    // Without the comping the chord is held through the bar, softly.
    for (int b = 0; b < BARS && !sec.comp; ++b) {
        const double s = when(b * 8), d = (when(b * 8 + 8) - s) * 0.95;
        for (int n : sec.chords[static_cast<size_t>(b)]) cache.play(keys, s, d, n, 0.4);
    }

    // Marimba eighths: up the chord and down again, an octave above the voicing.
    for (int b = 0; b < BARS && sec.arpeggio; ++b) {
        const std::vector<int>& chord = sec.chords[static_cast<size_t>(b)];
        static const int ORDER[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            marimba(arp, rng, when(b * 8 + e), chord[static_cast<size_t>(ORDER[e]) % chord.size()] + 12,
                    (e % 2 ? 0.45 : 0.6) + 0.05 * rng.uniform());
    }

    // Bass: root, a push on the and of 2, the fifth, then a half step into the next bar's root.
    const int bassAt[4][2] = {{0, 3}, {3, 1}, {4, 2}, {6, 2}};
    for (int b = 0; b < BARS; ++b) {
        const int root = sec.roots[static_cast<size_t>(b)];
        const int next = sec.roots[static_cast<size_t>((b + 1) % BARS)];
        const int line[4] = {root, root, root + 7, next + (next > root ? -1 : 1)};
        for (int k = 0; k < 4; ++k) {
            const int e = b * 8 + bassAt[k][0];
            const double s = when(e);
            const double d = (when(e + bassAt[k][1]) - s) * 0.8;
            bass(low, s, d, line[k], k == 0 ? 0.9 : 0.75);
        }
    }

    // Drums: kick on 1 and 3 (a push into bars 5 and 1), snaps on 2 and 4, hats on every eighth.
    for (int b = 0; b < BARS && sec.drums; ++b) {
        const int e0 = b * 8;
        kick(drums, rng, when(e0), 0.9);
        kick(drums, rng, when(e0 + 4), 0.75);
        if (b == 3 || b == 7) kick(drums, rng, when(e0 + 7), 0.55);
        if (feel.snaps) {
            snap(drums, rng, when(e0 + 2), 0.5);
            snap(drums, rng, when(e0 + 6), 0.55);
        }
        for (int e = 0; e < 8; ++e) {
            const bool last = b == BARS - 1 && e == 7;
            hat(drums, rng, when(e0 + e), (e % 2 ? 0.3 : 0.18) + 0.05 * rng.uniform(), last ? 0.12 : 0.025);
        }
    }
    // A break keeps time with soft hats on the beat.
    for (int b = 0; b < BARS && !sec.drums; ++b)
        for (int e = 0; e < 8; e += 2) hat(drums, rng, when(b * 8 + e), 0.14, 0.03);

    Stereo out(total, false);
    out.add(melody, -0.2, 0.34);
    out.add(sparkle, 0.45, 0.3);
    out.add(keys, 0.2, 0.15);
    out.add(arp, 0.4, 0.26);
    out.add(low, 0.0, 0.42);
    out.add(drums, 0.1, 0.5 * feel.drums);
    Track send(total);
    send.mix(melody, 0.34);
    send.mix(sparkle, 0.3);
    send.mix(keys, 0.15);
    send.mix(arp, 0.2);
    send.mix(drums, 0.12 * feel.drums);
    addReverb(out.left, send, 0.72, 0.45, 0.28);
    addReverb(out.right, send, 0.72, 0.45, 0.28, 23);
    return out;
}

// A piece: its sections played in `order`. Each distinct section is rendered once and copied
// wherever it plays, its tail ringing into the next; the piece loops without a seam, the last
// section's tail wrapping round to the start.
Stereo piece(const Feel& feel, const std::vector<Section>& sections, const std::vector<int>& order) {
    const long sectionLength = feel.beat * 4 * BARS;
    Stereo out(static_cast<size_t>(sectionLength) * order.size(), true);
    KeysCache cache;
    std::vector<Stereo> made;
    for (size_t k = 0; k < sections.size(); ++k) made.push_back(renderSection(feel, sections[k], feel.seed + k, cache));
    const size_t total = out.left.s.size();
    for (size_t p = 0; p < order.size(); ++p) {
        const Stereo& s = made[static_cast<size_t>(order[p])];
        const size_t start = static_cast<size_t>(sectionLength) * p;
        for (size_t i = 0; i < s.left.s.size(); ++i) {
            const size_t to = (start + i) % total;
            out.left.s[to] += s.left.s[i];
            out.right.s[to] += s.right.s[i];
        }
    }
    lowCut(out.left);
    lowCut(out.right);
    // One gain for both sides keeps the balance.
    double top = 0;
    for (const Track* t : {&out.left, &out.right})
        for (double v : t->s) top = std::fabs(v) > top ? std::fabs(v) : top;
    const double gain = top > 0 ? 0.6 / top : 0.0;
    for (Track* t : {&out.left, &out.right})
        for (double& v : t->s) v *= gain;
    return out;
}

// The course's music: swung at 104 beats a minute, the tune in C, a bridge through F, a break
// on marimba and the tune again with a glockenspiel above it; about two minutes before it repeats.
Stereo courseMusic() {
    const Feel feel{25440, 0.6, 1.0, true, 1001};
    const std::vector<std::vector<int>> home = {{60, 64, 67, 71}, {60, 64, 67, 69}, {60, 62, 65, 69}, {59, 62, 65, 69},
                                                {60, 64, 67, 71}, {60, 64, 67, 69}, {60, 64, 65, 69}, {60, 62, 65, 67}};
    const std::vector<int> homeRoots = {48, 45, 50, 43, 48, 45, 41, 43};
    const std::vector<Note> tune = {
        {0, 2, 76},  {2, 2, 79},  {4, 1, 81},  {5, 1, 79},  {6, 2, 76},  {8, 2, 72},  {10, 1, 74}, {11, 5, 76},
        {16, 2, 77}, {18, 1, 76}, {19, 2, 74}, {21, 1, 72}, {22, 2, 74}, {24, 2, 71}, {26, 2, 74}, {28, 4, 67},
        {32, 2, 76}, {34, 2, 79}, {36, 1, 84}, {37, 1, 83}, {38, 1, 81}, {39, 1, 79}, {40, 2, 81}, {42, 1, 79},
        {43, 3, 76}, {46, 1, 74}, {47, 1, 76}, {48, 2, 77}, {50, 2, 81}, {52, 1, 79}, {53, 1, 77}, {54, 1, 76},
        {55, 1, 74}, {56, 3, 74}, {59, 1, 71}, {60, 1, 74}, {61, 2, 79},
    };
    const std::vector<std::vector<int>> bridge = {{57, 60, 64, 65}, {59, 62, 64, 67}, {57, 60, 62, 65},
                                                  {59, 62, 65, 67}, {57, 60, 64, 65}, {56, 59, 62, 64},
                                                  {57, 60, 64, 67}, {59, 62, 65, 67}};
    const std::vector<int> bridgeRoots = {41, 40, 50, 43, 41, 40, 45, 43};
    const std::vector<Note> bridgeTune = {
        {0, 3, 81},  {3, 1, 79},  {4, 2, 77},  {6, 2, 76},  {8, 4, 79},  {12, 2, 76}, {14, 2, 74},
        {16, 3, 77}, {19, 1, 76}, {20, 2, 74}, {22, 2, 72}, {24, 6, 74}, {30, 2, 71}, {32, 2, 72},
        {34, 2, 76}, {36, 2, 81}, {38, 2, 79}, {40, 3, 80}, {43, 1, 79}, {44, 4, 76}, {48, 2, 72},
        {50, 2, 76}, {52, 2, 79}, {54, 2, 84}, {56, 2, 83}, {58, 2, 81}, {60, 4, 79},
    };
    Section a{home, homeRoots, tune};
    Section b{bridge, bridgeRoots, bridgeTune};
    Section brk{home, homeRoots, {}};
    brk.drums = false;
    brk.arpeggio = true;
    brk.comp = false;
    Section again{home, homeRoots, tune};
    again.glockDouble = true;
    again.arpeggio = true;
    return piece(feel, {a, b, brk, again}, {0, 1, 0, 2, 1, 3});
}

// The menu's music: calmer, straight eighths at 88 beats a minute in G, with rims of hats in
// place of snaps; the same shape of tune, bridge, break and return.
Stereo menuMusic() {
    const Feel feel{30060, 0.5, 0.7, false, 2002};
    const std::vector<std::vector<int>> home = {{55, 59, 62, 66}, {55, 59, 62, 64}, {55, 59, 60, 64}, {54, 57, 60, 62},
                                                {55, 59, 62, 66}, {55, 59, 62, 64}, {55, 57, 60, 64}, {54, 57, 60, 62}};
    const std::vector<int> homeRoots = {43, 40, 48, 50, 43, 40, 45, 50};
    const std::vector<Note> tune = {
        {0, 3, 74},  {3, 1, 76},  {4, 4, 79},  {8, 2, 78},  {10, 2, 76}, {12, 4, 71}, {16, 3, 72}, {19, 1, 74},
        {20, 4, 76}, {24, 6, 74}, {30, 2, 69}, {32, 3, 71}, {35, 1, 74}, {36, 4, 79}, {40, 2, 83}, {42, 2, 81},
        {44, 4, 79}, {48, 3, 76}, {51, 1, 74}, {52, 4, 72}, {56, 6, 74}, {62, 2, 78},
    };
    const std::vector<std::vector<int>> bridge = {{55, 59, 60, 64}, {54, 57, 60, 62}, {54, 57, 59, 62},
                                                  {55, 59, 62, 64}, {55, 57, 60, 64}, {54, 57, 60, 62},
                                                  {55, 59, 62, 66}, {55, 60, 62, 67}};
    const std::vector<int> bridgeRoots = {48, 50, 47, 40, 45, 50, 43, 43};
    const std::vector<Note> bridgeTune = {
        {0, 4, 76},  {4, 4, 72},  {8, 4, 78},  {12, 4, 74}, {16, 4, 74}, {20, 4, 78}, {24, 8, 79},
        {32, 2, 76}, {34, 2, 79}, {36, 4, 84}, {40, 4, 81}, {44, 4, 78}, {48, 8, 79}, {56, 8, 83},
    };
    Section a{home, homeRoots, tune};
    a.comp = false;
    Section b{bridge, bridgeRoots, bridgeTune};
    b.arpeggio = true;
    Section brk{home, homeRoots, {}};
    brk.drums = false;
    brk.arpeggio = true;
    brk.comp = false;
    Section again{home, homeRoots, tune};
    again.glockDouble = true;
    return piece(feel, {a, b, brk, again}, {0, 1, 2, 3, 1, 2});
}

// ---------------------------------------------------------------- files

// Ogg Vorbis through libvorbisenc. The encoder's arithmetic on the same input gives the same
// packets, and the stream's serial number is fixed rather than random, so the same library
// writes the same bytes.
constexpr float QUALITY = 0.3f;  // clean for the short effects
// The music is minutes long: a lower quality keeps each piece near a megabyte, still clean
// under the game's own sounds.
constexpr float MUSIC_QUALITY = 0.0f;
constexpr int SERIAL = 0x6d676f6c;
constexpr int BLOCK = 1024;  // samples handed to the encoder at a time

void appendPages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// One track a channel, all of one length. Empty when the encoder refuses its settings.
std::string oggBytes(const std::vector<const Track*>& channels, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), RATE, quality) != 0) {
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
        const size_t length = channels.front()->s.size();
        const size_t n = at < length ? std::min<size_t>(BLOCK, length - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t c = 0; c < channels.size(); ++c)
                for (size_t i = 0; i < n; ++i) {
                    const double v = channels[c]->s[at + i];
                    buffer[c][i] = static_cast<float>(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v));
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
    {"stroke", stroke},       {"wall", wall},         {"splash", splash},   {"cup", cup}, {"fail", fail},
    {"holeinone", holeInOne}, {"underpar", underPar}, {"overpar", overPar}, {"par", par}, {"click", click},
};

struct MusicMaker {
    const char* name;
    Stereo (*make)();
};
const MusicMaker MUSIC[] = {{"menumusic", menuMusic}, {"music", courseMusic}};

// Writes one clip's bytes; false, with the reason on stderr, when it cannot.
bool writeClip(const std::filesystem::path& file, const std::string& bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "make_sounds: the Vorbis encoder refused %s\n", file.string().c_str());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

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
        const Track t = c.make();
        if (!writeClip(dir / (std::string(c.name) + ".ogg"), oggBytes({&t}, QUALITY))) return 1;
    }
    for (const MusicMaker& m : MUSIC) {
        const Stereo s = m.make();
        if (!writeClip(dir / (std::string(m.name) + ".ogg"), oggBytes({&s.left, &s.right}, MUSIC_QUALITY))) return 1;
    }
    return 0;
}
