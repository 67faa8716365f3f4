// The edges of the engine's contract: modes outside 1..7, bad component counts and compositions,
// refused guesses, the flash's own ends, a short `out`, prompt answers, and bad numbers that
// must end in the error trap rather than in a crash or a NaN on a page.

#include "tests/mixture/engine/enginecall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace calvex::mixture::testing {
namespace {

const std::string trapMessage = "Invalid data passed so exiting";
const std::string notConverging = "Calculation not converging: one-phase region or poor initial guess";
using Messages = std::vector<std::string>;

// True when every line of `call.out` from `first` to the end still holds the `untouched` filler,
// so `first` 0 means the engine wrote no line at all; a `first` at or past the size checks nothing
// and is true.
bool untouchedFrom(const Call& call, std::size_t first)
{
    for (std::size_t line = first; line < call.out.size(); ++line)
        if (call.out[line] != untouched)
            return false;
    return true;
}

// Mode 0 leaves at once; mode 8 runs no block and resets the mode.
TEST(MixtureEngineContract, ModesOutsideOneToSevenDoNothing)
{
    for (const Member& member : members)
        for (const std::int16_t mode : {0, 8}) {
            // 300 K and 5 bar are a usable state, so only the mode decides that nothing happens.
            const Call call = callEngine(member, mode, 300.0f, 5.0f, propaneButane());
            EXPECT_TRUE(call.result.empty()) << member.name << " mode " << mode;
            EXPECT_EQ(call.result.asSingle(), 0.0f);
            EXPECT_EQ(call.modeAfter, 0);
            EXPECT_TRUE(call.messages.empty());
            EXPECT_TRUE(call.prompts.empty());
            EXPECT_TRUE(untouchedFrom(call, 0));
        }
}

TEST(MixtureEngineContract, ElevenComponentsEndInTheTrapBeforeAnyMode)
{
    // The feed has eleven components, which the engine traps before any mode runs.
    Feed eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.add("c" + std::to_string(i), 369.8f, 42.48f, 0.152f, 231.1f, 1);
    for (const Member& member : members) {
        const Call call = callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, eleven);
        EXPECT_EQ(call.messages, Messages{trapMessage}) << member.name;
        EXPECT_TRUE(call.prompts.empty());
        EXPECT_TRUE(call.result.empty());
        // A trapped call leaves the mode as it was passed, where a finished or refused call leaves
        // 0.
        EXPECT_EQ(call.modeAfter, modeNumber(MixtureMode::BubbleP));
        EXPECT_TRUE(untouchedFrom(call, 0));
    }
}

TEST(MixtureEngineContract, ArraysShorterThanTheComponentCountEndInTheTrap)
{
    Feed feed = propaneButane();
    // Only `Tb` loses its last entry, so the arrays disagree in length with the component count.
    feed.Tb.pop_back();
    // The temperature is the asked-for value here, so 0 is passed for it and the single empty
    // answer goes to the guess prompt.
    const Call call = callEngine(members[0], MixtureMode::BubbleT, 0.0f, 10.0f, feed, {""});
    EXPECT_EQ(call.messages, Messages{trapMessage});
    EXPECT_TRUE(call.result.empty());
}

TEST(MixtureEngineContract, CompositionSummingToZeroEndsInTheTrap)
{
    Feed feed = propaneButane();
    // All three entries are zero, so the composition sums to 0 and cannot be normalised.
    feed.z = {0, 0, 0};
    // Each mode gets the state it takes: the quantity it asks for is passed as 0 with one empty
    // answer, while molar volume and flash take both T and P and ask nothing.
    const struct {
        MixtureMode mode;
        float T, P;
        std::vector<std::string> answers;
    } rows[] = {
        {MixtureMode::MolarVolume, 300, 5, {}}, {MixtureMode::BubbleT, 0, 10, {""}}, {MixtureMode::DewT, 0, 10, {""}},
        {MixtureMode::BubbleP, 300, 0, {""}},   {MixtureMode::DewP, 300, 0, {""}},   {MixtureMode::Flash, 300, 5, {}},
    };
    for (const Member& member : members)
        for (const auto& row : rows) {
            const Call call = callEngine(member, row.mode, row.T, row.P, feed, row.answers);
            EXPECT_EQ(call.messages, Messages{trapMessage}) << member.name << " mode " << int(row.mode);
            EXPECT_TRUE(call.result.empty());
            EXPECT_EQ(call.modeAfter, modeNumber(row.mode));
            EXPECT_TRUE(untouchedFrom(call, 0));
        }
}

TEST(MixtureEngineContract, PressureGuessesBelowATenThousandthStartFromTheDefault)
{
    const Feed feed = propaneButane();
    for (const Member& member : members) {
        // An empty answer takes the default start, and that result is the yardstick.
        const float byDefault = callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, feed, {""}).result.number;
        // Each answer reads as below 0.0001 (0.00009 just under it, text as 0), so each must land
        // on exactly the default result.
        for (const char* answer : {"0", "-5", "0.00009", "abc"})
            EXPECT_EQ(callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, feed, {answer}).result.number, byDefault)
                << member.name << " " << answer;
        // A leading number is a start of its own, and leads to the same bubble point.
        EXPECT_NEAR(callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, feed, {"7abc"}).result.number, byDefault,
                    0.02);
    }
}

TEST(MixtureEngineContract, DewPressureOutOfIterationsIsAnnouncedOnlyBySoaveAndPengRobinson)
{
    // Starts so far above the dew point that 30 limited Newton steps cannot come down to it.
    const Call pr = callEngine(members[0], MixtureMode::DewP, 300.0f, 0.0f, propaneButane(), {"9000"});
    // The message is compared whole, double space included, so any change to its wording in the
    // engine shows here.
    EXPECT_EQ(pr.messages, Messages{"Dew  calculation did not converge"});
    // Running out of steps leaves a result of 0 and writes no line.
    EXPECT_EQ(pr.result.number, 0.0f);
    EXPECT_TRUE(untouchedFrom(pr, 0));
    // Up there the liquid's sum is nearly flat in P, and which starts end on a vanishing slope
    // ("not converging") rather than on the cap depends on the last digit of the roots: 1800 bar
    // did before they were solved in double precision, 1700 bar does now.
    const Call rk = callEngine(members[2], MixtureMode::DewP, 300.0f, 0.0f, propaneButane(), {"1700"});
    // The Redlich-Kwong member ends without any message, yet still returns a number, 0, rather
    // than an empty result.
    EXPECT_TRUE(rk.messages.empty());
    EXPECT_EQ(rk.result.kind, MixtureResult::Kind::Number);
    EXPECT_EQ(rk.result.number, 0.0f);
    EXPECT_TRUE(untouchedFrom(rk, 0));
}

// Pressure guesses above 10000 bar, dew-temperature guesses outside 100-1200 K and bubble-temperature
// guesses above 1200 K.
TEST(MixtureEngineContract, GuessesOutsideTheRangeEndWithTheMessage)
{
    // Bubble temperature has only an upper limit in these rows; guesses below its range are the
    // subject of the next two tests.
    const struct {
        MixtureMode mode;
        float T, P;
        const char* guess;
    } rows[] = {{MixtureMode::BubbleP, 300.0f, 0.0f, "10001"},
                {MixtureMode::DewP, 300.0f, 0.0f, "10001"},
                {MixtureMode::BubbleT, 0.0f, 10.0f, "1300"},
                {MixtureMode::DewT, 0.0f, 10.0f, "90"},
                {MixtureMode::DewT, 0.0f, 10.0f, "1300"}};
    for (const Member& member : members)
        for (const auto& row : rows) {
            const Call call = callEngine(member, row.mode, row.T, row.P, propaneButane(), {row.guess});
            EXPECT_EQ(call.messages, Messages{notConverging}) << member.name << " mode " << int(row.mode) << " " << row.guess;
            EXPECT_EQ(call.result.kind, MixtureResult::Kind::Number);
            EXPECT_EQ(call.result.number, 0.0f);
            // Unlike a trapped call, a guess out of range resets the mode to 0.
            EXPECT_EQ(call.modeAfter, 0);
            EXPECT_TRUE(untouchedFrom(call, 0));
        }
}

TEST(MixtureEngineContract, BubbleTemperatureGuessBelowTheRangeIsRaisedIntoIt)
{
    Feed feed;
    feed.add("methane", 190.6f, 46.0f, 0.011f, 111.7f, 0.5f).add("ethane", 305.3f, 48.72f, 0.100f, 184.6f, 0.5f);
    const Member& pr = members[0];
    const Call byDefault = callEngine(pr, MixtureMode::BubbleT, 0.0f, 10.0f, feed, {""});
    const Call low = callEngine(pr, MixtureMode::BubbleT, 0.0f, 10.0f, feed, {"20"});
    // Without this, two calls that both failed would compare as equal zeros and the test would
    // pass on nothing.
    ASSERT_GT(byDefault.result.number, 0.0f);
    EXPECT_TRUE(low.messages.empty());
    // A start of 20 K is raised into the range, so it must find the same point as the default
    // within 0.15 K.
    EXPECT_NEAR(low.result.number, byDefault.result.number, 0.15);
}

// A low guess, raised into the range or not, keeps the trial phase estimated at the guess itself:
// the ends the bubble-temperature help page quotes (database constants, Peng-Robinson, 1 bar, equal
// parts). A point found is the reference solver's within 0.05 K, the last digit the page gives.
TEST(MixtureEngineContract, LowBubbleTemperatureGuessesEndAsTheHelpPageSays)
{
    Feed methaneEthane;
    methaneEthane.add("methane", 190.56f, 45.99f, 0.011f, 111.66f, 0.5f)
        .add("ethane", 305.32f, 48.72f, 0.099f, 184.55f, 0.5f);
    Feed benzeneToluene;
    benzeneToluene.add("benzene", 562.05f, 48.95f, 0.21f, 353.24f, 0.5f)
        .add("toluene", 591.75f, 41.08f, 0.264f, 383.79f, 0.5f);
    const struct {
        const Feed& feed;
        const char* guess;
        const std::string* message; // nullptr: the bubble point is found
    } rows[] = {
        {methaneEthane, "20", &notConverging}, {methaneEthane, "30", &notConverging},
        {methaneEthane, "40", &notConverging}, {methaneEthane, "50", &notConverging},
        {methaneEthane, "10", &trapMessage},   {methaneEthane, "-10", &trapMessage},
        {methaneEthane, "16", &trapMessage},   {methaneEthane, "-22", &trapMessage},
        {methaneEthane, "25", nullptr},        {methaneEthane, "-50", nullptr},
        {methaneEthane, "55", nullptr},
        {benzeneToluene, "200", &notConverging}, {benzeneToluene, "200.1", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.feed.names[1] + " " + row.guess);
        // All rows use the Peng-Robinson member at 1 bar, the conditions the help page quotes.
        const Call call = callEngine(members[0], MixtureMode::BubbleT, 0.0f, 1.0f, row.feed, {row.guess});
        if (row.message) {
            EXPECT_EQ(call.messages, Messages{*row.message});
            EXPECT_EQ(call.result.asSingle(), 0.0f);
            continue;
        }
        // The reference solver is built on the same constants as the feed, so only the solvers
        // differ.
        const reference::Mixture mixture(reference::Equation::PengRobinson, row.feed.components());
        EXPECT_TRUE(call.messages.empty());
        EXPECT_NEAR(call.result.number, mixture.bubbleTemperature(row.feed.composition(), 1.0).value, 0.05);
    }
}

TEST(MixtureEngineContract, TheStateArgumentThatIsAskedForIsNotRead)
{
    const Feed feed = propaneButane();
    const Member& pr = members[0];
    // Exact equality: the value passed for the quantity the mode asks for must not enter any step.
    EXPECT_EQ(callEngine(pr, MixtureMode::BubbleT, 777.0f, 10.0f, feed, {""}).result.number,
              callEngine(pr, MixtureMode::BubbleT, 0.0f, 10.0f, feed, {""}).result.number);
    EXPECT_EQ(callEngine(pr, MixtureMode::DewP, 300.0f, 777.0f, feed, {""}).result.number,
              callEngine(pr, MixtureMode::DewP, 300.0f, 0.0f, feed, {""}).result.number);
}

TEST(MixtureEngineContract, FlashNeedsTwoComponents)
{
    Feed propane;
    propane.add("propane", 369.8f, 42.48f, 0.152f, 231.1f, 1);
    for (const Member& member : members) {
        // A single propane component with fraction 1 cannot be flashed.
        const Call call = callEngine(member, MixtureMode::Flash, 300.0f, 5.0f, propane);
        EXPECT_EQ(call.messages, Messages{"Need 2 or more components to do an isothermal flash calculation"});
        EXPECT_EQ(call.result.kind, MixtureResult::Kind::FlashFlag);
        // This refusal still returns a flash flag of 1, and the mode goes back to 0.
        EXPECT_EQ(call.result.flashok, 1);
        EXPECT_EQ(call.modeAfter, 0);
        EXPECT_TRUE(untouchedFrom(call, 0));
    }
}

TEST(MixtureEngineContract, FlashOutsideTheTwoPhaseRegionIsRefused)
{
    // 50/50 propane + n-butane at 300 K: all vapour at 1 bar, all liquid at 20 bar.
    for (const Member& member : members)
        for (const float P : {1.0f, 20.0f}) {
            // Both pressures lie outside the two-phase region for this feed at 300 K.
            const Call call = callEngine(member, MixtureMode::Flash, 300.0f, P, propaneButane());
            EXPECT_EQ(call.messages, Messages{"No flash calculation possibile at these conditions"}) << member.name << P;
            // Outside the region the flag is 0, unlike the one-component refusal.
            EXPECT_EQ(call.result.flashok, 0);
            EXPECT_EQ(call.result.asSingle(), 0.0f);
            EXPECT_TRUE(untouchedFrom(call, 0));
        }
}

TEST(MixtureEngineContract, CompositionsAreNormalised)
{
    Feed percent = propaneButane();
    // Slot 0 stays 0 here as in every feed of this file; 40/60 and 0.4/0.6 are the same mixture,
    // so every output line must match exactly.
    percent.z = {0, 40, 60};
    Feed fractions = propaneButane();
    fractions.z = {0, 0.4f, 0.6f};
    for (const Member& member : members) {
        EXPECT_EQ(callEngine(member, MixtureMode::MolarVolume, 300.0f, 5.0f, percent).out,
                  callEngine(member, MixtureMode::MolarVolume, 300.0f, 5.0f, fractions).out);
        EXPECT_EQ(callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, percent, {""}).out,
                  callEngine(member, MixtureMode::BubbleP, 300.0f, 0.0f, fractions, {""}).out);
    }
}

TEST(MixtureEngineContract, OutTooShortEndsInTheTrapAfterTheLinesBefore)
{
    for (const Member& member : members) {
        // The last argument makes `out` only 15 lines long, too short for the molar-volume report.
        const Call call = callEngine(member, MixtureMode::MolarVolume, 300.0f, 5.0f, propaneButane(), {}, 15);
        EXPECT_EQ(call.messages, Messages{trapMessage});
        EXPECT_TRUE(call.result.empty());
        EXPECT_EQ(call.modeAfter, modeNumber(MixtureMode::MolarVolume));
        for (int line = 1; line <= 14; ++line)
            EXPECT_NE(call.out[line], untouched) << line;

        // At 300 K the Redlich-Kwong member needs 6.4 bar to lie in the two-phase region; the
        // others use 5 bar.
        const float twoPhasePressure = member.equation == reference::Equation::RedlichKwong ? 6.4f : 5.0f;
        const Call flash = callEngine(member, MixtureMode::Flash, 300.0f, twoPhasePressure, propaneButane(), {}, 39);
        EXPECT_EQ(flash.messages, Messages{trapMessage});
        EXPECT_TRUE(flash.result.empty());
        EXPECT_NE(flash.out[18], untouched);
        EXPECT_TRUE(untouchedFrom(flash, 19));
    }
}

TEST(MixtureEngineContract, FugacityAnswersAreReadAsEachMemberReadsThem)
{
    const Feed feed = propaneButane();
    // An empty temperature reads 0 where a leading number is taken, and faults on the first
    // answer where the answer is converted as a number.
    const Call pr = callEngine(members[0], MixtureMode::Fugacity, 0, 0, feed, {"", "5", "1", "1", "0"});
    EXPECT_EQ(pr.messages, Messages{trapMessage});
    const Call rk = callEngine(members[2], MixtureMode::Fugacity, 0, 0, feed, {"", "5", "1", "1", "0"});
    EXPECT_EQ(rk.messages, Messages{trapMessage});
    // The Soave member stops at its first prompt, so a single answer is enough.
    const Call srk = callEngine(members[1], MixtureMode::Fugacity, 0, 0, feed, {""});
    EXPECT_EQ(srk.messages, Messages{trapMessage});
    EXPECT_EQ(srk.prompts, Messages{"Enter feed temperature (K)"});
    EXPECT_TRUE(untouchedFrom(srk, 0));

    // An empty mole fraction counts 0 in the Peng–Robinson member; its row is still written.
    const Call zeroFraction = callEngine(members[0], MixtureMode::Fugacity, 0, 0, feed, {"300", "5", "", "1", "0"});
    EXPECT_TRUE(zeroFraction.messages.empty());
    // The first component's lines start at 8 with its name; the fraction and the line after it
    // read 0, and the line at 13 reads 1.
    EXPECT_EQ(zeroFraction.out[8], "propane");
    EXPECT_EQ(zeroFraction.out[9], "0");
    EXPECT_EQ(zeroFraction.out[10], "0");
    EXPECT_EQ(zeroFraction.out[13], "1");
    const Call strictFraction = callEngine(members[1], MixtureMode::Fugacity, 0, 0, feed, {"300", "5", ""});
    EXPECT_EQ(strictFraction.messages, Messages{trapMessage});

    // The phase answer is converted as a number by every member; any non-zero number is the liquid.
    for (const Member& member : members) {
        // Text where the phase number is asked for traps in every member.
        const Call text = callEngine(member, MixtureMode::Fugacity, 0, 0, feed, {"300", "5", "1", "1", "liquid"});
        EXPECT_EQ(text.messages, Messages{trapMessage}) << member.name;
        // Spaces around a number are accepted, and 2 gives the same report as 1, since any
        // non-zero value means the liquid.
        EXPECT_EQ(callEngine(member, MixtureMode::Fugacity, 0, 0, feed, {"300", "5", "1", "1", " 2 "}).out,
                  callEngine(member, MixtureMode::Fugacity, 0, 0, feed, {"300", "5", "1", "1", "1"}).out);
    }
}

TEST(MixtureEngineContract, FugacityOfOneComponentAsksNoMoleFraction)
{
    Feed propane;
    propane.add("propane", 369.8f, 42.48f, 0.152f, 231.1f, 0);
    for (const Member& member : members) {
        // With one component only three answers are needed: temperature, pressure and phase (0,
        // the vapour).
        const Call call = callEngine(member, MixtureMode::Fugacity, 0, 0, propane, {"300", "5", "0"});
        EXPECT_EQ(call.prompts, (Messages{"Enter feed temperature (K)", "Enter feed   pressure (bar)",
                                          "Enter 0 for vapor fugacity, 1 for liquid"}));
        // The single component's fraction is written as 1 even though the feed gave it 0.
        EXPECT_EQ(call.out[9], "1");
        // At 5 bar the line at 10 must be 5 times the line at 11, within 1e-5.
        EXPECT_NEAR(services::val(call.out[10]), 5.0 * services::val(call.out[11]), 1e-5);
    }
}

TEST(MixtureEngineContract, ImpossibleConstantsEndInTheTrap)
{
    // Tb = Tc and Tb = 0 divide by zero in the boiling-point line; Pc = 0 divides in a and b.
    const struct {
        const char* what;
        void (*spoil)(Feed&);
    } rows[] = {
        {"Tb = Tc", [](Feed& f) { f.Tb[1] = f.Tc[1]; }},
        {"Tb = 0", [](Feed& f) { f.Tb[2] = 0; }},
        {"Pc = 0", [](Feed& f) { f.Pc[1] = 0; }},
    };
    for (const Member& member : members)
        for (const auto& row : rows) {
            // A fresh feed for each row keeps one spoiled constant from carrying into the next
            // row.
            Feed feed = propaneButane();
            row.spoil(feed);
            const Call call = callEngine(member, MixtureMode::BubbleT, 0.0f, 10.0f, feed, {""});
            EXPECT_EQ(call.messages, Messages{trapMessage}) << member.name << " " << row.what;
            EXPECT_TRUE(call.result.empty());
        }
}

// Answers every prompt with `answer` and records the messages.
class LenientUi final : public services::Ui {
public:
    // `m_answer` is declared before `m_scope`, so the answer is set before the scope is built from
    // this object; while it lives, the engine's prompts and messages reach it, as the sweep below
    // relies on.
    explicit LenientUi(std::string answer) : m_answer(std::move(answer)), m_scope(*this) {}
    void message(const std::string& text, const std::string&) override { messages.push_back(text); }
    std::string ask(const std::string&, const std::string&, const std::string&) override { return m_answer; }
    // Every yes/no question is answered no.
    bool yesNo(const std::string&, const std::string&, Question) override { return false; }
    void showModal(services::ModalDialog&) override {}
    Messages messages;

private:
    std::string m_answer;
    services::ScopedUi m_scope;
};

// The text is taken by value and lowercased, so "NaN", "-Inf" and "INF" are all caught.
bool looksLikeNotANumber(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

TEST(MixtureEngineContract, BadNumbersNeverCrashAndNeverReachAReportLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, a negative, NaN, both infinities, a value near the float maximum and a tiny one are
    // each put into one field at a time.
    const float badValues[] = {0.0f, -300.0f, nan, inf, -inf, 3e38f, 1e-30f};
    const std::vector<std::int16_t> modes{1, 3, 4, 5, 6, 7};
    // Each run answers every prompt with the same text, from empty through values past the float
    // range to a negative.
    const std::vector<std::string> answers{"", "1e39", "-1e30", "3e38", "1e-40", "-7"};
    int runs = 0;
    for (const Member& member : members)
        for (const std::int16_t mode : modes)
            for (int field = 0; field < 8; ++field)
                for (const float bad : badValues)
                    for (const std::string& answer : answers) {
                        Feed feed = propaneButane();
                        // Modes 3 and 4 take the temperature as the asked-for value, and 5 and 6
                        // the pressure, so those are passed as 0 as in the other tests.
                        float T = mode == 3 || mode == 4 ? 0.0f : 300.0f;
                        float P = mode == 5 || mode == 6 ? 0.0f : 5.0f;
                        switch (field) {
                        case 0: T = bad; break;
                        case 1: P = bad; break;
                        case 2: feed.Tc[1] = bad; break;
                        case 3: feed.Pc[2] = bad; break;
                        case 4: feed.omega[1] = bad; break;
                        case 5: feed.Tb[2] = bad; break;
                        case 6: feed.z[1] = bad; break;
                        // Field 7 spoils both mole fractions at once, which keeps normalisation
                        // from hiding a single bad one.
                        default: feed.z = {0, bad, bad}; break;
                        }
                        LenientUi ui(answer);
                        // A fresh 45-line `out` filled with the filler for each run, so one run's
                        // lines never show in the next.
                        services::ResultLines out(45, untouched);
                        std::int16_t modeArgument = mode;
                        const std::int16_t n = 2;
                        const MixtureResult result = member.engine(modeArgument, T, P, n, feed.names, feed.Tc, feed.Pc,
                                                                   feed.omega, feed.Tb, feed.z, out);
                        ++runs;
                        for (const std::string& line : out)
                            ASSERT_FALSE(looksLikeNotANumber(line)) << member.name << " mode " << mode << " field "
                                                                   << field << " value " << bad << ": " << line;
                        // An empty result counts only if the last message shown is the trap's; any
                        // other result must be a finite number.
                        if (result.empty())
                            ASSERT_EQ(ui.messages.back(), trapMessage);
                        else
                            ASSERT_TRUE(std::isfinite(result.asSingle()));
                    }
    // 3 members × 6 modes × 8 fields × 7 values × 6 answers = 6048 runs, so an early exit from any
    // loop shows here.
    EXPECT_EQ(runs, 3 * 6 * 8 * 7 * 6);
}

TEST(MixtureEngineContract, MemberForEachEquationOption)
{
    // Options 2, 3 and 4 choose Peng-Robinson, Redlich-Kwong and Soave; 1 and 5 choose no member
    // and give null.
    EXPECT_EQ(mixtureEngineFor(2), &dewbubblePR);
    EXPECT_EQ(mixtureEngineFor(3), &dewbubbleRK);
    EXPECT_EQ(mixtureEngineFor(4), &dewbubbleSRK);
    EXPECT_EQ(mixtureEngineFor(1), nullptr);
    EXPECT_EQ(mixtureEngineFor(5), nullptr);
}

} // namespace
} // namespace calvex::mixture::testing
