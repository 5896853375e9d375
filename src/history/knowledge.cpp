// SPDX-License-Identifier: MIT
// The knowledge model, its fit and its check; see knowledge.h.
#include "history/knowledge.h"

#include "history/kept_evidence.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Bounds of the search; a chance of exactly 1 would make one wrong answer impossible.
constexpr double mostKnown = 0.98, mostLearn = 0.95;
constexpr double leastScale = 0.1, mostScale = 10;
constexpr double leastDecay = 0.05, mostDecay = 3;
constexpr int searchSteps = 24, searchSweeps = 2;
// Above this many first answers the fit reads the answers of a share of the statements, whole.
constexpr std::size_t fitSampleLimit = 5000;
// The unseen chance before the fit: first answers to new statements, with this many guesses
// added, so that a handful of lucky answers does not count as knowledge.
constexpr double unseenPriorGuesses = 10;

// The model counts days as the scheduler does between reviews.
int elapsedDays(std::int64_t fromMs, std::int64_t toMs) { return reviewDaysBetween(fromMs, toMs); }

// The chance known after a first answer, before the card teaches anything.
double posteriorKnown(double known, bool right) {
    if (!right) return 0;  // no slip: a wrong answer says it was not known
    return known / (known + (1 - known) * guessRightChance);
}

double clampChance(double p) { return std::clamp(p, 1e-9, 1 - 1e-9); }

// One first answer as the fit replays it: what does not depend on the parameters worked out once.
struct FitStep {
    int statement = 0;       // dense index of the fingerprint
    bool first = false;      // the statement's first answer
    bool right = false;
    double elapsedDays = 0;  // since the statement's previous first answer
    double stability = 0;    // of its FSRS memory after that answer
};

struct FitData {
    std::vector<FitStep> steps;
    int statements = 0;
    int repeated = 0;
};

// One statement in `stride` is read by the fit of a large history: those whose fingerprint says so.
std::size_t sampleStride(std::size_t size) { return size > fitSampleLimit ? size / fitSampleLimit + 1 : 1; }
bool sampled(std::uint64_t fingerprint, std::size_t stride) {
    return stride <= 1 || (fingerprint * 0x9E3779B97F4A7C15ULL >> 40) % stride == 0;
}

// The steps of the evidence that visit gives (each first answer of the sampled statements, in
// time order, to a function of its timeMs, fingerprint and rightness).
template <typename Visit>
FitData fitDataOf(Visit visit) {
    FitData data;
    std::unordered_map<std::uint64_t, int> index;
    std::vector<StatementKnowledge> chains;
    visit([&](std::int64_t timeMs, std::uint64_t fingerprint, bool right) {
        auto [at, added] = index.try_emplace(fingerprint, static_cast<int>(chains.size()));
        if (added) chains.emplace_back();
        StatementKnowledge& chain = chains[at->second];
        FitStep step;
        step.statement = at->second;
        step.right = right;
        step.first = chain.askings == 0;
        if (step.first) {
            chain.memory = firstReview(right);
        } else {
            const int days = elapsedDays(chain.latestMs, timeMs);
            step.elapsedDays = days;
            step.stability = chain.memory.stability;
            chain.memory = nextReview(chain.memory, days, right);
            ++data.repeated;
        }
        ++chain.askings;
        chain.latestMs = timeMs;
        data.steps.push_back(step);
    });
    data.statements = static_cast<int>(chains.size());
    return data;
}

FitData fitDataOf(const std::vector<Evidence>& evidence) {
    const std::size_t stride = sampleStride(evidence.size());
    return fitDataOf([&](auto take) {
        for (const Evidence& e : evidence)
            if (sampled(e.fingerprint, stride)) take(e.timeMs, e.fingerprint, e.right);
    });
}

FitData fitDataOf(const KeptEvidence& kept) {
    // Whether each statement is read, looked at once: a million answers share a few thousand.
    const std::size_t stride = sampleStride(kept.count);
    std::vector<char> read(kept.fingerprints.size());
    for (std::size_t k = 0; k < read.size(); ++k) read[k] = sampled(kept.fingerprints[k], stride);
    return fitDataOf([&](auto take) {
        EvidenceReader reader(kept);
        for (EvidenceItem item; reader.next(item);)
            if (read[item.statement]) take(item.timeMs, kept.fingerprints[item.statement], item.right);
    });
}

double logLikelihood(const FitData& data, const KnowledgeParameters& p) {
    static thread_local std::vector<double> known;
    known.assign(static_cast<std::size_t>(data.statements), 0.0);
    const double factor = std::pow(0.9, -1 / p.forgetDecay) - 1;
    double sum = 0;
    for (const FitStep& s : data.steps) {
        // The curve of retrievabilityWithDecay, its constant factor worked out once.
        double before = s.first ? p.unseenKnown
                        : s.elapsedDays == 0
                            ? known[s.statement]
                            : known[s.statement] *
                                  std::pow(1 + factor * s.elapsedDays / (s.stability * p.forgetScale),
                                           -p.forgetDecay);
        const double right = clampChance(rightChanceOf(before));
        sum += std::log(s.right ? right : 1 - right);
        const double after = posteriorKnown(before, s.right);
        known[s.statement] = after + (1 - after) * p.learnChance;
    }
    return sum;
}

// The forgetting parameters are drawn towards FSRS-6's own by a weak normal prior on their
// logarithms (sd 1: a factor e either way costs half a unit of log-likelihood), so that a
// history that says little about forgetting (all answers on one or two days) leaves them near
// the published curve instead of at a bound.
double forgettingPrior(const KnowledgeParameters& p) {
    const double scale = std::log(p.forgetScale);
    const double decay = std::log(p.forgetDecay / fsrs6DefaultWeights[20]);
    return -0.5 * (scale * scale + decay * decay);
}

// The maximum of a function that has one on [low, high], by golden-section search.
template <typename F>
double goldenMaximum(F f, double low, double high) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = low, b = high;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = f(c), fd = f(d);
    for (int i = 0; i < searchSteps; ++i) {
        if (fc >= fd) {
            b = d, d = c, fd = fc;
            c = b - ratio * (b - a), fc = f(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + ratio * (b - a), fd = f(d);
        }
    }
    // The ends themselves: the best value may lie on a bound (0 for one who only guesses).
    double best = fc >= fd ? c : d, bestValue = std::max(fc, fd);
    for (double end : {low, high}) {
        double value = f(end);
        if (value > bestValue) best = end, bestValue = value;
    }
    return best;
}

}  // namespace

namespace {

// The chance known days after the latest asking; the curve's factor asked of curveFactor only
// when the curve is read.
template <typename Factor>
double knownAfter(const StatementKnowledge& k, const KnowledgeParameters& p, int days,
                  Factor curveFactor) {
    if (k.askings == 0) return p.unseenKnown;
    // The same day: the curve is at 1 (pow(1, -d) is exactly 1), spared its two powers.
    if (days == 0) return k.known;
    return k.known * retrievabilityWithFactor(days, k.memory.stability * p.forgetScale,
                                              p.forgetDecay, curveFactor());
}

template <typename Factor>
double takeFirst(StatementKnowledge& k, const KnowledgeParameters& p, Factor curveFactor,
                 std::int64_t timeMs, bool right) {
    const int days = elapsedDays(k.latestMs, timeMs);
    const double before = knownAfter(k, p, days, curveFactor);
    k.memory = k.askings == 0 ? firstReview(right) : nextReview(k.memory, days, right);
    const double after = posteriorKnown(before, right);
    k.known = after + (1 - after) * p.learnChance;
    ++k.askings;
    k.latestMs = timeMs;
    return rightChanceOf(before);
}

}  // namespace

double knownAt(const StatementKnowledge& k, const KnowledgeParameters& p, std::int64_t timeMs) {
    return knownAfter(k, p, elapsedDays(k.latestMs, timeMs), [&] { return curveFactorOf(p.forgetDecay); });
}

double takeFirstAnswer(StatementKnowledge& k, const KnowledgeParameters& p, std::int64_t timeMs,
                       bool right) {
    return takeFirst(k, p, [&] { return curveFactorOf(p.forgetDecay); }, timeMs, right);
}

double takeFirstAnswer(StatementKnowledge& k, const KnowledgeParameters& p, double curveFactor,
                       std::int64_t timeMs, bool right) {
    return takeFirst(k, p, [curveFactor] { return curveFactor; }, timeMs, right);
}

std::vector<Evidence> evidenceOf(const std::vector<AnswerRecord>& answers, Language language) {
    std::vector<Evidence> evidence;
    evidence.reserve(answers.size());
    for (const AnswerRecord& r : answers)
        if (r.language == language && r.asking == AskingFirst)
            evidence.push_back({r.timeMs, r.fingerprint, r.right});
    return evidence;
}

double evidenceLogLikelihood(const std::vector<Evidence>& evidence, const KnowledgeParameters& p) {
    return logLikelihood(fitDataOf(evidence), p);
}

namespace {

// The fit from the first answers to new statements (their count and how many were right), the
// count of all first answers and the steps.
KnowledgeParameters fitFrom(double newAnswers, double newRight, std::size_t answers,
                            const FitData& data) {
    KnowledgeParameters p;
    const double rightShare =
        (newRight + guessRightChance * unseenPriorGuesses) / (newAnswers + unseenPriorGuesses);
    p.unseenKnown = std::clamp((rightShare - guessRightChance) / (1 - guessRightChance), 0.0,
                               mostKnown);
    if (answers < static_cast<std::size_t>(fitLeastAnswers) || data.repeated < fitLeastRepeated)
        return p;
    // Each parameter in turn, the others held: the chances on their own scale, the forgetting
    // parameters on a logarithmic one (with their prior).
    auto fitOne = [&](double KnowledgeParameters::*member, double low, double high, bool logarithmic) {
        auto value = [&](double x) {
            KnowledgeParameters q = p;
            q.*member = logarithmic ? std::exp(x) : x;
            return logLikelihood(data, q) + (logarithmic ? forgettingPrior(q) : 0.0);
        };
        const double best = logarithmic ? goldenMaximum(value, std::log(low), std::log(high))
                                        : goldenMaximum(value, low, high);
        p.*member = logarithmic ? std::exp(best) : best;
    };
    for (int sweep = 0; sweep < searchSweeps; ++sweep) {
        fitOne(&KnowledgeParameters::unseenKnown, 0, mostKnown, false);
        fitOne(&KnowledgeParameters::learnChance, 0, mostLearn, false);
        fitOne(&KnowledgeParameters::forgetScale, leastScale, mostScale, true);
        fitOne(&KnowledgeParameters::forgetDecay, leastDecay, mostDecay, true);
    }
    p.fitted = true;
    return p;
}

}  // namespace

KnowledgeParameters fitKnowledge(const std::vector<Evidence>& evidence) {
    // The first answers to new statements: right beyond the guessing half is knowledge.
    std::unordered_map<std::uint64_t, bool> seen;
    double newAnswers = 0, newRight = 0;
    for (const Evidence& e : evidence) {
        if (!seen.emplace(e.fingerprint, true).second) continue;
        ++newAnswers;
        newRight += e.right;
    }
    return fitFrom(newAnswers, newRight, evidence.size(), fitDataOf(evidence));
}

KnowledgeParameters fitKeptKnowledge(const KeptEvidence& evidence) {
    return fitFrom(static_cast<double>(evidence.newAnswers), static_cast<double>(evidence.newRight),
                   evidence.count, fitDataOf(evidence));
}

PredictionCheck checkPredictions(const std::vector<Evidence>& evidence,
                                 const KnowledgeParameters& p) {
    const std::size_t from = evidence.size() > checkedAnswers ? evidence.size() - checkedAnswers : 0;
    std::unordered_map<std::uint64_t, StatementKnowledge> known;
    std::vector<double> predicted;
    std::vector<char> rights;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
        const double p_right = takeFirstAnswer(known[evidence[i].fingerprint], p,
                                               evidence[i].timeMs, evidence[i].right);
        if (i >= from) {
            predicted.push_back(p_right);
            rights.push_back(evidence[i].right);
        }
    }
    return checkOf(predicted.data(), rights.data(), static_cast<int>(predicted.size()));
}

PredictionCheck checkOf(const double* predicted, const char* rights, int count) {
    PredictionCheck check;
    check.answers = count;
    if (check.answers == 0) return check;
    for (int k = 0; k < count; ++k) {
        const bool right = rights[k] != 0;
        check.right += right;
        check.meanPredicted += predicted[k];
        check.modelBrier += (predicted[k] - right) * (predicted[k] - right);
    }
    const double share = static_cast<double>(check.right) / check.answers;
    check.constantBrier = share * (1 - share);  // mean (share - outcome)^2
    check.meanPredicted /= check.answers;
    check.modelBrier /= check.answers;
    return check;
}
