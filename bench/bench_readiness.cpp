// SPDX-License-Identifier: MIT
// How far the readiness can be trusted: simulated candidates with a hidden true knowledge of each
// statement practise, drill and sit drawn exams; just before each exam the program's readiness
// (the knowledge model fitted to the candidate's own history so far, the exact exam
// distribution) is taken, and the exam is then answered from the true knowledge and passed or
// failed by the program's own rule. Prints, for two worlds (one whose memory follows FSRS-6, one
// whose memory fades exponentially with statements of unequal difficulty), the reliability table
// (mean prediction against the pass rate seen, per tenth), the Brier scores of the readiness, of a
// constant forecast and of an oracle that knows the true knowledge, and the highest pass
// probability ever shown to a candidate who only guesses. Asserts nothing.
//
//   bench_readiness [candidates-per-kind]   (default 40; the figures in docs come from 40)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "history/fingerprint.h"
#include "history/fsrs.h"
#include "history/history_file.h"
#include "history/statement_progress.h"
#include "progress/readiness.h"
#include "quiz/exam_rule.h"
#include "quiz/grading.h"

namespace {

constexpr std::int64_t dayMs = 86'400'000;
constexpr std::int64_t startMs = 1'798'963'200'000;  // 2027-01-03T00:00Z

// The exam as held today: 15 + 25 + 20, at least 45 right, at most 4 wrong in part 1.
constexpr std::array<int, partCount> layoutGroups{2, 9, 9};
constexpr std::array<std::array<int, maxGroups>, partCount> layoutQuotas{{
    {8, 7, 0, 0, 0, 0, 0, 0, 0},
    {2, 3, 3, 3, 5, 3, 2, 2, 2},
    {2, 2, 2, 3, 2, 4, 2, 1, 2},
}};

ExamRule layoutRule() {
    ExamRule rule;
    rule.quotas = layoutQuotas;
    rule.knockOutLimit = 4;
    rule.passMark = 45;
    return rule;
}

// A bank of the layout's shape, ten to eleven statements per quota place.
std::vector<std::string> texts;
void buildBank(StatementBank& bank) {
    texts.clear();
    texts.reserve(maxStatements);
    for (int part = 0; part < partCount; ++part) {
        BankPart& p = bank.parts[part];
        p.fileLength = 1;
        p.groupCount = static_cast<std::int16_t>(layoutGroups[part]);
        for (int g = 0; g < layoutGroups[part]; ++g) {
            p.groups[g].number = static_cast<std::int16_t>(part * 10 + g + 1);
            p.groups[g].statementCount = static_cast<std::int16_t>(
                std::max(20, layoutQuotas[part][g] * 10 + 2));
            for (int n = 1; n <= p.groups[g].statementCount; ++n) {
                Statement& s = bank.statements[bank.statementCount++];
                s.part = static_cast<std::uint8_t>(part);
                s.groupIndex = static_cast<std::uint8_t>(g);
                s.number = static_cast<std::int16_t>(n);
                s.sign = n % 2 ? '+' : '-';
                texts.push_back("Statement " + std::to_string(part) + "/" + std::to_string(g) +
                                "/" + std::to_string(n));
                s.text = texts.back().c_str();
            }
        }
    }
}

enum World { WorldFsrs = 0, WorldExponential = 1 };
constexpr int worldCount = 2;
enum Kind { Steady = 0, Crammer = 1, ExamsOnly = 2, Sporadic = 3, Guesser = 4 };
constexpr int kindCount = 5;
constexpr const char* kindNames[kindCount] = {"steady", "crammer", "exams only", "sporadic",
                                              "guesser"};

// What the candidate truly knows of one statement.
struct TrueMemory {
    bool known = false;
    bool reviewed = false;
    RecallMemory memory{};  // the FSRS world's memory
    double timeConstant = 0;  // the exponential world's, in days
    std::int64_t lastMs = 0;
};

struct Candidate {
    World world = WorldFsrs;
    Kind kind = Steady;
    double priorKnown = 0;   // share known before any practice
    double learnChance = 0;  // chance that seeing the answer teaches it
    double forgetScale = 1;  // faster (below 1) or slower forgetting
    std::vector<TrueMemory> truth;
    std::vector<double> easiness;  // the exponential world's statements differ
    HistoryLog log;
    std::mt19937_64 random;
};

double uniform(Candidate& c) { return std::uniform_real_distribution<double>(0, 1)(c.random); }

int daysBetween(std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::max<std::int64_t>(0, utcDayOf(b) - utcDayOf(a)));
}

// The chance that a known statement is still recalled at a time.
double recallChance(const Candidate& c, const TrueMemory& m, std::int64_t timeMs) {
    if (!m.known) return 0;
    if (!m.reviewed) return 1;  // known from before: kept
    if (c.world == WorldFsrs)
        return retrievability(daysBetween(m.lastMs, timeMs), m.memory.stability * c.forgetScale);
    const double days = static_cast<double>(timeMs - m.lastMs) / dayMs;
    return std::exp(-days / (m.timeConstant * c.forgetScale));
}

double trueRightChance(const Candidate& c, int statement, std::int64_t timeMs) {
    return 0.5 + 0.5 * recallChance(c, c.truth[statement], timeMs);
}

// One asking: the first answer from the true memory, the memory's review, what the card teaches.
// Returns whether the first answer was right.
bool ask(StatementBank& bank, Candidate& c, int statement, std::int64_t timeMs, HistoryMode mode) {
    TrueMemory& m = c.truth[statement];
    const bool recalled = uniform(c) < recallChance(c, m, timeMs);
    const bool right = recalled || uniform(c) < 0.5;
    const Statement& s = bank.statements[statement];
    const char answer = right ? s.sign : (s.sign == '+' ? '-' : '+');
    c.log.answers.push_back(answerRecordOf(bank, s, mode, LanguageFinnish, answer, timeMs));
    if ((mode == HistoryPractice || mode == HistoryDrill) && !right)  // the refused answer typed
        c.log.answers.push_back(answerRecordOf(bank, s, mode, LanguageFinnish, s.sign, timeMs + 4000,
                                               AskingCorrected));
    if (m.known && m.reviewed) {
        const int days = daysBetween(m.lastMs, timeMs);
        m.memory = nextReview(m.memory, days, recalled);
        m.timeConstant *= recalled ? 2.0 + days / 10.0 : 0.5;
    }
    m.known = recalled || uniform(c) < c.learnChance * (c.kind == Guesser ? 0 : 1);
    if (m.known && !m.reviewed) {
        m.memory = firstReview(recalled);
        m.timeConstant = 10.0 * c.easiness[statement];
        m.reviewed = true;
    }
    if (m.known && !recalled && m.reviewed) m.memory = firstReview(false);
    m.lastMs = timeMs;
    return right;
}

struct ExamOutcome {
    double predicted = 0, oracle = 0;
    bool passed = false;
    Kind kind = Steady;
};

// A drawn exam by the layout's quotas, answered from the true memory, passed by the rule.
ExamOutcome sitExam(StatementBank& bank, Candidate& c, std::int64_t timeMs) {
    static ProgressTable table;
    const int parts[] = {0, 1, 2};
    const ExamRule rule = layoutRule();
    std::sort(c.log.answers.begin(), c.log.answers.end(), answerBefore);
    computeProgress(bank, LanguageFinnish, c.log, timeMs, table);
    ExamOutcome outcome;
    outcome.kind = c.kind;
    outcome.predicted = readinessOf(bank, table, parts, 3, timeMs, rule).passed;
    static std::vector<double> chances;
    chances.assign(static_cast<std::size_t>(bank.statementCount), 0.5);
    for (int i = 0; i < bank.statementCount; ++i) chances[i] = trueRightChance(c, i, timeMs);
    outcome.oracle = computeReadiness(bank, chances.data(), parts, 3, rule).passed;
    int first = 0, correct = 0, emergencyWrong = 0;
    std::int64_t at = timeMs;
    for (int part = 0; part < partCount; ++part) {
        for (int g = 0; g < bank.parts[part].groupCount; ++g) {
            const int size = bank.parts[part].groups[g].statementCount;
            std::vector<int> group(static_cast<std::size_t>(size));
            for (int k = 0; k < size; ++k) group[k] = first + k;
            std::shuffle(group.begin(), group.end(), c.random);
            for (int k = 0; k < std::min(rule.quotas[part][g], size); ++k) {
                const bool right = ask(bank, c, group[k], at += 20'000, HistoryExam);
                correct += right;
                if (!right && part == emergencyPart) ++emergencyWrong;
            }
            first += size;
        }
    }
    outcome.passed = passesRule(rule, rule.passMark, emergencyWrong, correct);
    return outcome;
}

// A session of practice: the statements in bank order from where the last one stopped.
void practise(StatementBank& bank, Candidate& c, int& next, int count, std::int64_t timeMs) {
    for (int k = 0; k < count; ++k) {
        ask(bank, c, next, timeMs + k * 15'000, HistoryPractice);
        next = (next + 1) % bank.statementCount;
    }
}

std::int64_t at(int day, int hour) { return startMs + day * dayMs + hour * 3'600'000LL; }

std::vector<ExamOutcome> runCandidate(StatementBank& bank, World world, Kind kind, std::uint64_t seed) {
    Candidate c;
    c.world = world;
    c.kind = kind;
    c.random.seed(seed);
    c.priorKnown = kind == Guesser ? 0 : 0.6 * uniform(c);
    c.learnChance = 0.15 + 0.5 * uniform(c);
    c.forgetScale = std::array<double, 3>{0.3, 1, 3}[seed % 3];
    c.truth.assign(static_cast<std::size_t>(bank.statementCount), TrueMemory{});
    c.easiness.assign(c.truth.size(), 1.0);
    for (std::size_t i = 0; i < c.truth.size(); ++i) {
        double prior = c.priorKnown;
        if (world == WorldExponential) {
            c.easiness[i] = 0.3 + 1.7 * uniform(c);
            prior = std::min(0.95, prior * c.easiness[i]);
        }
        c.truth[i].known = uniform(c) < prior;
    }
    std::vector<ExamOutcome> outcomes;
    int next = 0;
    const int all = bank.statementCount;
    switch (kind) {
        case Steady:
            for (int day = 0; day < 42; ++day) {
                if (uniform(c) < 0.8) practise(bank, c, next, 60, at(day, 18));
                if (day % 7 == 6) outcomes.push_back(sitExam(bank, c, at(day, 20)));
            }
            break;
        case Crammer:
            for (int day = 0; day < 2; ++day)
                for (int pass = 0; pass < 2; ++pass) practise(bank, c, next, all, at(day, 8 + 6 * pass));
            outcomes.push_back(sitExam(bank, c, at(2, 9)));
            outcomes.push_back(sitExam(bank, c, at(9, 9)));
            break;
        case ExamsOnly:
            for (int day = 0; day < 30; day += 3) outcomes.push_back(sitExam(bank, c, at(day, 19)));
            break;
        case Sporadic:
            for (int session = 0, day = 0; session < 12; ++session) {
                day += 1 + static_cast<int>(uniform(c) * 14);
                practise(bank, c, next, 120, at(day, 17));
                if (session % 2 == 1)
                    outcomes.push_back(sitExam(bank, c, at(day + static_cast<int>(uniform(c) * 5), 20)));
            }
            break;
        case Guesser:
            for (int day = 0; day < 60; ++day) {
                practise(bank, c, next, 80, at(day, 18));
                if (day % 6 == 5) outcomes.push_back(sitExam(bank, c, at(day, 20)));
            }
            break;
    }
    return outcomes;
}

struct Tally {
    std::array<int, 10> count{};
    std::array<double, 10> predicted{}, passed{}, oracle{};
    double brier = 0, oracleBrier = 0, passes = 0;
    int exams = 0;
    double guesserHighest = 0;
};

void add(Tally& t, const ExamOutcome& o) {
    const int bin = std::min(9, static_cast<int>(o.predicted * 10));
    ++t.count[bin];
    t.predicted[bin] += o.predicted;
    t.passed[bin] += o.passed;
    t.oracle[bin] += o.oracle;
    t.brier += (o.predicted - o.passed) * (o.predicted - o.passed);
    t.oracleBrier += (o.oracle - o.passed) * (o.oracle - o.passed);
    t.passes += o.passed;
    ++t.exams;
    if (o.kind == Guesser) t.guesserHighest = std::max(t.guesserHighest, o.predicted);
}

// Candidates run in worker processes, each writing its outcomes back through a pipe.
std::vector<ExamOutcome> runWorld(StatementBank& bank, World world, int perKind) {
    constexpr int workers = 8;
    std::vector<ExamOutcome> all;
    std::array<int, workers> pipes{};
    std::array<pid_t, workers> children{};
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) std::exit(1);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            for (int n = w; n < perKind * kindCount; n += workers) {
                const auto outcomes = runCandidate(bank, world, static_cast<Kind>(n % kindCount),
                                                   1000003ULL * n + 17 * world + 1);
                for (const ExamOutcome& o : outcomes)
                    if (::write(fds[1], &o, sizeof o) != sizeof o) std::_Exit(1);
            }
            std::_Exit(0);
        }
        ::close(fds[1]);
        pipes[w] = fds[0];
        children[w] = child;
    }
    for (int w = 0; w < workers; ++w) {
        ExamOutcome o;
        while (::read(pipes[w], &o, sizeof o) == sizeof o) all.push_back(o);
        ::close(pipes[w]);
        ::waitpid(children[w], nullptr, 0);
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const int perKind = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const auto built = std::make_unique<StatementBank>();  // large: off the stack
    StatementBank& bank = *built;
    buildBank(bank);
    std::vector<double> guesses(static_cast<std::size_t>(bank.statementCount), 0.5);
    const int parts[] = {0, 1, 2};
    const double guessingChance =
        computeReadiness(bank, guesses.data(), parts, 3, layoutRule()).passed;
    std::printf("readiness against simulated exams: %d statements, 15 + 25 + 20 drawn, pass at "
                "45 with at most 4 wrong in part 1; %d candidates of each of %d kinds per world\n",
                bank.statementCount, perKind, kindCount);
    std::printf("goal: every bin of 200+ exams within 0.05; Brier closing half the gap from the "
                "constant to the oracle; a guesser never above the guessing chance + 0.05\n");
    for (int world = 0; world < worldCount; ++world) {
        const std::vector<ExamOutcome> outcomes = runWorld(bank, static_cast<World>(world), perKind);
        Tally t;
        for (const ExamOutcome& o : outcomes) add(t, o);
        const double rate = t.exams ? t.passes / t.exams : 0;
        const double constantBrier = rate * (1 - rate);
        std::printf("\n%s world: %d exams, %.1f %% passed\n",
                    world == WorldFsrs ? "FSRS-6 memory" : "exponential memory, unequal statements",
                    t.exams, 100 * rate);
        std::printf("  predicted   exams  mean predicted  passed  oracle mean  |gap|\n");
        bool binsMet = true;
        for (int b = 0; b < 10; ++b) {
            if (t.count[b] == 0) continue;
            const double mean = t.predicted[b] / t.count[b], seen = t.passed[b] / t.count[b];
            const bool counted = t.count[b] >= 200;
            if (counted && std::fabs(mean - seen) > 0.05) binsMet = false;
            std::printf("  %.1f-%.1f   %6d  %14.3f  %6.3f  %11.3f  %5.3f%s\n", b / 10.0,
                        (b + 1) / 10.0, t.count[b], mean, seen, t.oracle[b] / t.count[b],
                        std::fabs(mean - seen), counted ? "" : "  (under 200)");
        }
        const double brier = t.brier / std::max(1, t.exams);
        const double oracle = t.oracleBrier / std::max(1, t.exams);
        const double closed = constantBrier > oracle ? (constantBrier - brier) / (constantBrier - oracle) : 0;
        for (int k = 0; k < kindCount; ++k) {
            double pred = 0, seen = 0, orc = 0;
            int n = 0;
            for (const ExamOutcome& o : outcomes)
                if (o.kind == k) pred += o.predicted, seen += o.passed, orc += o.oracle, ++n;
            if (n)
                std::printf("  %-10s %5d exams: mean predicted %.3f, passed %.3f, oracle %.3f\n",
                            kindNames[k], n, pred / n, seen / n, orc / n);
        }
        std::printf("  Brier: readiness %.4f, constant %.4f, oracle %.4f: %.0f %% of the gap closed "
                    "(goal 50 %%)\n", brier, constantBrier, oracle, 100 * closed);
        std::printf("  guesser: highest pass probability shown %.4f, guessing chance %.4f "
                    "(goal: at most %.4f)\n", t.guesserHighest, guessingChance,
                    guessingChance + 0.05);
        std::printf("  goals: bins %s, Brier %s, guesser %s\n", binsMet ? "met" : "NOT MET",
                    closed >= 0.5 ? "met" : "NOT MET",
                    t.guesserHighest <= guessingChance + 0.05 ? "met" : "NOT MET");
    }
    return 0;
}
