// The update check against a real server on loopback: what each kind of answer
// does to the status, the notification flag in the settings file and standard
// error, how long a check and a destruction can take, and the start guard.
#include "PresetFiles.h"
#include "QVUpdateManager.h"
#include "SettingsStore.h"
#include "VersionServer.h"
#include "ProcessTemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
using Scheme = VersionServer::Scheme;
using Clock = std::chrono::steady_clock;

constexpr int timeoutMs = QVUpdateManager::connectionTimeoutMs;
// Generous: a check or a destruction that takes longer than this is stuck.
constexpr int stuckMs = 3 * timeoutMs;

const juce::String thisPlatform = QVUpdateManager::platformKey (juce::SystemStats::getOperatingSystemType());
const juce::String otherPlatform = thisPlatform == "win" ? "mac" : "win";

// A version document: "$key" stands for this platform's member, "$other" for another's.
juce::String document (const juce::String& text)
{
    return text.replace ("$key", thisPlatform).replace ("$other", otherPlatform);
}

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// A settings store of the test's own, in a scratch folder.
class ScratchSettings
{
    // Cases run side by side, each in a program of its own.
    juce::File folder = halvern::test::processTemporaryFolder()
                            .getChildFile ("update-check-settings-" + juce::Uuid().toString());

public:
    ScratchSettings() : store (optionsIn (folder)) {}

    ~ScratchSettings()
    {
        store.closeFiles();
        folder.deleteRecursively();
    }

    SettingsFile& file() { return *store.getCommonSettings (true); }

    void storeFlag (bool show)
    {
        file().setValue (QVUpdateManager::notificationSettingKey, show);
        ASSERT_TRUE (file().saveIfNeeded());
    }

    // The flag as the file on disk holds it: "absent", "true" or "false".
    std::string flagOnDisk() const
    {
        const auto xml = juce::parseXML (onDisk());
        const auto* value = xml != nullptr ? xml->getChildByAttribute ("name", QVUpdateManager::notificationSettingKey)
                                           : nullptr;
        if (value == nullptr)
            return "absent";
        return value->getBoolAttribute ("val") ? "true" : "false";
    }

    void deleteFileOnDisk() const { ASSERT_TRUE (onDisk().deleteFile()); }

    SettingsStore store;

private:
    static juce::PropertiesFile::Options optionsIn (const juce::File& folder)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "UpdateCheckTest";
        options.filenameSuffix = "settings";
        options.folderName = folder.getFullPathName();
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        return options;
    }

    juce::File onDisk() const { return folder.getChildFile ("UpdateCheckTest.settings"); }
};

// Lets the message thread deliver an answer the worker has handed over.
void deliverPendingAnswer (QVUpdateManager& manager)
{
    for (int i = 0; i < 200 && manager.isUpdatePending(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

// Tests against the loopback server, which each test program starts once.
template <typename Base>
struct WithServer : Base
{
    void SetUp() override { ASSERT_TRUE (server.isRunning()) << "the loopback version server did not start"; }

    const VersionServer& server = VersionServer::instance();
};

// The expected line: "$key" stands for this platform's member, "$url" for the address asked.
std::string errorLineFor (const char* pattern, const juce::URL& url)
{
    return document (pattern).replace ("$url", url.toString (true)).toStdString();
}

// "void", or the status's number.
juce::String statusOf (const juce::Value& status)
{
    return status.getValue().isVoid() ? "void" : status.toString();
}

enum class Flag
{
    absent,
    storedFalse
};

struct CheckCase
{
    const char* name;
    Scheme scheme;
    std::function<juce::String()> path;
    Flag flagBefore;
    int status;
    const char* latestVersion;
    const char* flagAfter;
    const char* errorLine;
};

const char* const unableToConnect = "checkForUpdates: Unable to connect to URL \"$url\"\n";
const char* const unableToRead = "checkForUpdates: Unable to read text stream from URL \"$url\"\n";
const char* const noObject = "checkForUpdates: Did not receive an object\n";
const char* const noProperty = "checkForUpdates: property \"$key\" not found\n";

// The usual answer of a server that has a newer version.
const char* const newerVersion = R"({"$key": "1.0.4"})";

std::function<juce::String()> answer (const char* text)
{
    return [text] { return answerPath (document (text)); };
}

std::function<juce::String()> fixedPath (const char* path)
{
    return [path] { return juce::String (path); };
}

// This platform's newer version among members "m0", "m1"... up to members in all.
std::function<juce::String()> answerWithMembers (int members)
{
    return [members] {
        juce::String text (R"({"$key": "1.0.4")");
        for (int i = 1; i < members; ++i)
            text << ", \"m" << i << "\": 0";
        return answerPath (document (text + "}"));
    };
}

const CheckCase checkCases[] = {
    // What the server says, against the built-in version "1.0.3".
    { "SameVersion", Scheme::http, answer (R"({"$key": "1.0.3", "$other": "9.9.9"})"), Flag::absent, 1, "1.0.3",
      "false", "" },
    { "SameVersionAfterDismissal", Scheme::http, answer (R"({"$key": "1.0.3"})"), Flag::storedFalse, 1, "1.0.3",
      "false", "" },
    { "NewerVersionFirstFound", Scheme::http, answer (R"({"$other": "1.0.3", "$key": "1.0.4"})"), Flag::absent, 2,
      "1.0.4", "true", "" },
    { "NewerVersionAfterDismissal", Scheme::http, answer (newerVersion), Flag::storedFalse, 2, "1.0.4",
      "false", "" },
    { "OlderVersion", Scheme::http, answer (R"({"$key": "1.0.2"})"), Flag::absent, 2, "1.0.2", "true", "" },
    { "VersionWithASpace", Scheme::http, answer (R"({"$key": "1.0.3 "})"), Flag::absent, 2, "1.0.3 ", "true", "" },
    { "VersionAsANumber", Scheme::http, answer (R"({"$key": 104})"), Flag::absent, 2, "104", "true", "" },
    // Values that name no version, whatever text the framework would make of them.
    { "VersionAsAnObject", Scheme::http, answer (R"({"$key": {"a": 1}})"), Flag::absent, 0, "", "absent", noProperty },
    { "VersionAsAnArray", Scheme::http, answer (R"({"$key": [1, 2]})"), Flag::absent, 0, "", "absent", noProperty },
    { "VersionAsAFraction", Scheme::http, answer (R"({"$key": 1e5})"), Flag::absent, 0, "", "absent", noProperty },
    { "VersionAsATruthValue", Scheme::http, answer (R"({"$key": true})"), Flag::absent, 0, "", "absent", noProperty },
    // Other members are ignored, whatever number they hold within the bounds
    // of the framework's parser: 18 integer and 9 exponent digits.
    { "TenDigitMember", Scheme::http, answer (R"({"$key": "1.0.4", "released": 1704067200})"), Flag::absent, 2,
      "1.0.4", "true", "" },
    { "EighteenDigitMember", Scheme::http, answer (R"({"build": -999999999999999999, "$key": "1.0.4"})"),
      Flag::absent, 2, "1.0.4", "true", "" },
    { "FractionAndExponentMembers", Scheme::http,
      answer (R"({"$key": "1.0.4", "ratio": 0.3333333333333333333333333, "tiny": 1.5e-320, "huge": 1E+999999999})"),
      Flag::absent, 2, "1.0.4", "true", "" },
    { "MemberBeyondTheParsersInteger", Scheme::http, answer (R"({"$key": "1.0.4", "build": 12345678901234567890})"),
      Flag::absent, 0, "", "absent", noObject },
    { "MemberBeyondTheParsersExponent", Scheme::http, answer (R"({"$key": "1.0.4", "size": 1e1234567890})"),
      Flag::absent, 0, "", "absent", noObject },
    // The bound on members, counted over the whole answer.
    { "MembersUpToTheBound", Scheme::http, answerWithMembers (presetfiles::maximumJsonMembers), Flag::absent, 2,
      "1.0.4", "true", "" },
    { "MembersBeyondTheBound", Scheme::http, answerWithMembers (presetfiles::maximumJsonMembers + 1), Flag::absent,
      0, "", "absent", noObject },
    { "VersionBeyondTheBasicPlane", Scheme::http, answer (R"({"$key": "1.0.4-\ud83c\udfb8"})"), Flag::absent, 2,
      "1.0.4-\xf0\x9f\x8e\xb8", "true", "" },
    // Answers without this platform's version.
    { "EmptyVersion", Scheme::http, answer (R"({"$key": ""})"), Flag::absent, 0, "", "absent", noProperty },
    { "NullVersion", Scheme::http, answer (R"({"$key": null})"), Flag::absent, 0, "", "absent", noProperty },
    { "OnlyAnotherPlatform", Scheme::http, answer (R"({"$other": "1.0.4"})"), Flag::absent, 0, "", "absent",
      noProperty },
    { "AnArray", Scheme::http, answer (R"(["1.0.4"])"), Flag::absent, 0, "", "absent", noObject },
    { "NotJson", Scheme::http, answer ("<html>Service unavailable</html>"), Flag::absent, 0, "", "absent",
      noObject },
    { "DeeplyNestedArrays", Scheme::http, [] { return paddedAnswerPath ({}, '[', 60000); }, Flag::absent, 0, "",
      "absent", noObject },
    { "EmptyBody", Scheme::http, answer (""), Flag::absent, 0, "", "absent", unableToRead },
    // A multi-byte character cut short at the end, which the framework's text
    // handling would read past.
    { "BrokenUtf8", Scheme::http, fixedPath ("/answer/7b22ff"), Flag::absent, 0, "", "absent", unableToRead },
    // The size bound: the longest answer still taken, and one byte more.
    { "LongestAnswer", Scheme::http,
      [] { return paddedAnswerPath (document (newerVersion), ' ', QVUpdateManager::maximumAnswerBytes); },
      Flag::absent, 2, "1.0.4", "true", "" },
    { "OverlongAnswer", Scheme::http,
      [] { return paddedAnswerPath (document (newerVersion), ' ', QVUpdateManager::maximumAnswerBytes + 1); },
      Flag::absent, 0, "", "absent", unableToRead },
    { "EndlessAnswer", Scheme::http, fixedPath ("/endless"), Flag::absent, 0, "", "absent", unableToRead },
    // Servers that stop answering: the connection's timeout or the answer's deadline ends them.
    { "SilentServer", Scheme::http, fixedPath ("/silent"), Flag::absent, 0, "", "absent", unableToConnect },
    { "StalledAnswer", Scheme::http, fixedPath ("/stall"), Flag::absent, 0, "", "absent", noObject },
    { "TrickledAnswer", Scheme::http, fixedPath ("/trickle"), Flag::absent, 0, "", "absent", unableToRead },
    // Getting there.
    { "RefusedConnection", Scheme::refused, answer (newerVersion), Flag::absent, 0, "", "absent",
      unableToConnect },
    { "FiveRedirects", Scheme::http, [] { return "/redirect/5" + answerPath (document (newerVersion)); },
      Flag::absent, 2, "1.0.4", "true", "" },
    { "SixRedirects", Scheme::http, [] { return "/redirect/6" + answerPath (document (newerVersion)); },
      Flag::absent, 0, "", "absent", unableToConnect },
    { "Https", Scheme::https, answer (newerVersion), Flag::absent, 2, "1.0.4", "true", "" },
    { "HttpsUnderANameTheCertificateLacks", Scheme::httpsUnderAnotherName, answer (newerVersion),
      Flag::absent, 0, "", "absent", unableToConnect },
};

void PrintTo (const CheckCase& c, std::ostream* out) { *out << c.name; }

struct UpdateCheck : WithServer<testing::TestWithParam<CheckCase>>
{
};
} // namespace

TEST_P (UpdateCheck, SetsTheStatusTheFlagAndReportsFailures)
{
    const auto& c = GetParam();
    if (c.scheme == Scheme::https && ! server.trustsItsCertificate())
        GTEST_SKIP() << "this process cannot trust the test certificate (needs root for a mount namespace)";

    ScratchSettings settings;
    if (c.flagBefore == Flag::storedFalse)
        settings.storeFlag (false);
    auto manager = std::make_unique<QVUpdateManager> (&settings.store);
    const auto url = server.address (c.scheme, c.path());

    testing::internal::CaptureStderr();
    const auto started = Clock::now();
    manager->checkForUpdates (url);
    EXPECT_EQ (statusOf (manager->status), "0"); // from the start until an answer arrives
    const bool ended = manager->waitForCheck (stuckMs);
    const double checkMs = millisecondsSince (started);
    deliverPendingAnswer (*manager);
    const auto errors = testing::internal::GetCapturedStderr();

    std::printf ("%s: the check took %.0f ms\n", c.name, checkMs);
    ASSERT_TRUE (ended) << "the check was still running after " << stuckMs << " ms";
    EXPECT_EQ (errors, errorLineFor (c.errorLine, url));
    EXPECT_EQ (statusOf (manager->status), juce::String (c.status));
    EXPECT_EQ (manager->latestVersion, c.latestVersion);
    EXPECT_EQ (settings.flagOnDisk(), c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P (Answers, UpdateCheck, testing::ValuesIn (checkCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

namespace
{
struct DestructionCase
{
    const char* name;
    const char* path;
    // How long the request runs before the manager goes; negative: until the
    // worker has handed its answer over, which is then never delivered.
    int runningMs;
};

const DestructionCase destructionCases[] = {
    { "WhileConnecting", "/silent", 0 },
    { "WhileTheServerIsSilent", "/silent", 1000 },
    { "WhileTheAnswerStalls", "/stall", 1000 },
    { "WhileTheAnswerTrickles", "/trickle", 3000 },
    { "BeforeTheAnswerIsDelivered", nullptr, -1 },
};

void PrintTo (const DestructionCase& c, std::ostream* out) { *out << c.name; }

struct UpdateCheckDestruction : WithServer<testing::TestWithParam<DestructionCase>>
{
};

struct UpdateCheckStart : WithServer<testing::Test>
{
};
} // namespace

TEST_P (UpdateCheckDestruction, EndsTheRequestSoonAndDeliversNothing)
{
    const auto& c = GetParam();

    ScratchSettings settings;
    auto manager = std::make_unique<QVUpdateManager> (&settings.store);
    const juce::Value status (manager->status); // outlives the manager
    const auto path = c.path != nullptr ? juce::String (c.path) : answerPath (document (newerVersion));

    testing::internal::CaptureStderr();
    manager->checkForUpdates (server.address (Scheme::http, path));
    if (c.runningMs < 0)
    {
        ASSERT_TRUE (manager->waitForCheck (stuckMs));
    }
    else
    {
        juce::Thread::sleep (c.runningMs);
    }

    const auto destroying = Clock::now();
    manager.reset();
    const double destructionMs = millisecondsSince (destroying);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    const auto errors = testing::internal::GetCapturedStderr();

    std::printf ("%s: destruction waited %.0f ms\n", c.name, destructionMs);
    EXPECT_LT (destructionMs, stuckMs);
    EXPECT_EQ (errors, "");
    EXPECT_EQ (statusOf (status), "0");
    EXPECT_EQ (settings.flagOnDisk(), "absent");
}

INSTANTIATE_TEST_SUITE_P (Requests, UpdateCheckDestruction, testing::ValuesIn (destructionCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (UpdateCheckStart, ASecondStartIsRefusedWhileTheWorkerExists)
{
    const std::string busy = "checkForUpdates: HTTP thread already busy - skipping this update check\n";
    const auto refused = server.address (Scheme::refused, "/");

    // While the request runs, and after it failed: the failed worker stays until the manager goes.
    for (const auto& [url, waitFirst, firstLine] :
         { std::tuple { server.address (Scheme::http, "/silent"), false, std::string() },
           std::tuple { refused, true, errorLineFor (unableToConnect, refused) } })
    {
        QVUpdateManager manager (nullptr);
        testing::internal::CaptureStderr();
        manager.checkForUpdates (url);
        if (waitFirst)
        {
            ASSERT_TRUE (manager.waitForCheck (stuckMs));
        }
        manager.checkForUpdates (server.address (Scheme::http, answerPath (document (newerVersion))));
        EXPECT_EQ (testing::internal::GetCapturedStderr(), firstLine + busy);
        EXPECT_EQ (statusOf (manager.status), "0");
    }
}

TEST_F (UpdateCheckStart, ANewCheckCanStartOnceAnAnswerWasDelivered)
{
    QVUpdateManager manager (nullptr);
    for (const char* version : { "1.0.4", "1.0.3" })
    {
        manager.checkForUpdates (
            server.address (Scheme::http, answerPath (document (R"({"$key": ")" + juce::String (version) + "\"}"))));
        ASSERT_TRUE (manager.waitForCheck (stuckMs));
        deliverPendingAnswer (manager);
        EXPECT_EQ (manager.latestVersion, version);
    }
    EXPECT_EQ (statusOf (manager.status), "1");
}

TEST (UpdateCheckEvaluation, TheFlagIsSetOnceAndClearedByDismissing)
{
    ScratchSettings settings;
    QVUpdateManager manager (&settings.store);
    struct Step
    {
        std::function<void()> action;
        int status;
        const char* flag;
    };
    const Step steps[] = {
        { [&] { manager.handleLatestVersion ("1.0.4"); }, 2, "true" },
        { [&] { manager.handleLatestVersion ("1.0.5"); }, 2, "true" },
        { [&] { manager.dismissNotification(); }, 2, "false" },
        { [&] { manager.handleLatestVersion ("1.0.6"); }, 2, "false" },
        // Dismissing writes the file even when the flag was already false.
        { [&] { settings.deleteFileOnDisk(); manager.dismissNotification(); }, 2, "false" },
        { [&] { manager.handleLatestVersion ("1.0.3"); }, 1, "false" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (&step - steps);
        step.action();
        EXPECT_EQ (statusOf (manager.status), juce::String (step.status));
        EXPECT_EQ (settings.flagOnDisk(), step.flag);
    }
}

TEST (UpdateCheckEvaluation, WithoutASettingsStoreOnlyTheStatusIsSet)
{
    QVUpdateManager manager (nullptr);
    EXPECT_EQ (statusOf (manager.status), "void");
    manager.handleLatestVersion ("1.0.4");
    EXPECT_EQ (statusOf (manager.status), "2");
    manager.dismissNotification();
    manager.handleLatestVersion ("1.0.3");
    EXPECT_EQ (statusOf (manager.status), "1");
}

TEST (UpdateCheckEvaluation, EachPlatformReadsItsOwnMember)
{
    using OS = juce::SystemStats;
    const std::pair<OS::OperatingSystemType, const char*> cases[] = {
        { OS::Windows10, "win" },  { OS::Windows7, "win" }, { OS::MacOSX_10_15, "mac" }, { OS::MacOS_12, "mac" },
        { OS::Linux, "linux" },    { OS::Android, "" }, { OS::iOS, "" },             { OS::UnknownOS, "" },
    };
    for (const auto& [type, key] : cases)
        EXPECT_EQ (QVUpdateManager::platformKey (type), key) << std::hex << type;
#if JUCE_LINUX
    EXPECT_EQ (thisPlatform, "linux");
#endif
}
