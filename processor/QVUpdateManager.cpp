#include "QVUpdateManager.h"
#include "PresetFiles.h"
#include "SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <system_error>

namespace
{
using Clock = std::chrono::steady_clock;

const juce::String builtInVersion { JucePlugin_VersionString };

// A read returns once its chunk is full or the transfer has ended, so a small
// chunk lets the deadline be checked often on a slow answer.
constexpr int readChunkBytes = 256;

void report (const juce::String& line) { std::fputs (line.toRawUTF8(), stderr); }

juce::String quoted (const juce::URL& url) { return "\"" + url.toString (true) + "\"\n"; }

// The whole answer as text, or empty when it is longer than the version
// document can be, has not ended by the deadline or is not UTF-8 (the
// framework's text handling reads past the end of broken UTF-8).
juce::String readAnswer (juce::InputStream& stream, Clock::time_point deadline)
{
    juce::MemoryOutputStream answer;
    char chunk[readChunkBytes];
    while (Clock::now() < deadline)
    {
        const int bytes = stream.read (chunk, readChunkBytes);
        if (bytes <= 0)
            return presetfiles::utf8Text (answer.getData(), answer.getDataSize()).value_or (juce::String());
        if (answer.getDataSize() + (size_t) bytes > (size_t) QVUpdateManager::maximumAnswerBytes)
            return {};
        answer.write (chunk, (size_t) bytes);
    }
    return {};
}

// Sets the flag and writes the file now, even when the value was already there.
void storeNotificationFlag (SettingsFile& file, bool show)
{
    file.setValue (QVUpdateManager::notificationSettingKey, show);
    file.setNeedsToBeSaved (true);
    file.saveIfNeeded();
}
} // namespace

void QVUpdateManager::RequestCanceller::attach (juce::WebInputStream& stream)
{
    const std::lock_guard<std::mutex> guard (lock);
    request = &stream;
    if (cancelled)
        stream.cancel();
}

void QVUpdateManager::RequestCanceller::detach()
{
    const std::lock_guard<std::mutex> guard (lock);
    request = nullptr;
}

void QVUpdateManager::RequestCanceller::cancel()
{
    const std::lock_guard<std::mutex> guard (lock);
    cancelled = true;
    if (request != nullptr)
        request->cancel();
}

bool QVUpdateManager::RequestCanceller::isCancelled()
{
    const std::lock_guard<std::mutex> guard (lock);
    return cancelled;
}

QVUpdateManager::QVUpdateManager (SettingsStore* settings) : properties (settings) {}

QVUpdateManager::~QVUpdateManager()
{
    // The framework's stream has no limit on reading, and the host waits here.
    canceller.cancel();
    joinWorker();
}

void QVUpdateManager::checkForUpdates (const juce::URL& versionDocument)
{
    if (thread != nullptr)
    {
        report ("checkForUpdates: HTTP thread already busy - skipping this update check\n");
        return;
    }

    status = noAnswer;
    latestVersion.clear();
    workerEnded.reset();
    try
    {
        thread = std::make_unique<std::thread> ([this, versionDocument] { runCheck (versionDocument); });
    }
    catch (const std::system_error&)
    {
        // Without a worker there is no check, and no answer: the status stays 0.
    }
}

void QVUpdateManager::runCheck (const juce::URL& versionDocument)
{
    receivedVersion.clear();
    const auto answer = fetchAnswer (versionDocument);
    if (answer.isNotEmpty())
    {
        receivedVersion = versionInAnswer (answer);
        if (receivedVersion.isNotEmpty())
            triggerAsyncUpdate();
    }
    workerEnded.signal();
}

juce::String QVUpdateManager::fetchAnswer (const juce::URL& versionDocument)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (answerDeadlineMs);

    // The stream is made here rather than by the URL, so that the destructor
    // can cancel it while it connects.
    juce::WebInputStream stream (versionDocument, false);
    stream.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (maximumRedirects);
    canceller.attach (stream);
    const bool connected = stream.connect (nullptr) && ! stream.isError();
    const auto answer = connected ? readAnswer (stream, deadline) : juce::String();
    canceller.detach();

    // A cancelled check belongs to a manager that is going: it reports nothing.
    if (canceller.isCancelled())
        return {};
    if (! connected)
        report ("checkForUpdates: Unable to connect to URL " + quoted (versionDocument));
    else if (answer.isEmpty())
        report ("checkForUpdates: Unable to read text stream from URL " + quoted (versionDocument));
    return answer;
}

juce::String QVUpdateManager::versionInAnswer (const juce::String& answer)
{
    // The framework's JSON parser recurses once per nesting level, so a hostile
    // answer of nothing but brackets would overflow the worker's stack.
    const auto document = presetfiles::parseShallowJson (answer);
    // The framework's arrays count as objects too: only a JSON object has members.
    if (document.getDynamicObject() == nullptr)
    {
        report ("checkForUpdates: Did not receive an object\n");
        return {};
    }

    const auto key = platformKey (juce::SystemStats::getOperatingSystemType());
    if (key.isEmpty())
    {
        report ("checkForUpdates: Unknown OS\n");
        return {};
    }

    // A version is text, or a whole number that reads as its digits; any other
    // value (a fraction, a truth value, an array, an object) would read as some
    // text that differs from every version, and so names none.
    const auto member = document.getProperty (key, juce::String());
    const auto version = member.isString() || member.isInt() || member.isInt64() ? member.toString() : juce::String();
    if (version.isEmpty())
        report ("checkForUpdates: property \"" + key + "\" not found\n");
    return version;
}

void QVUpdateManager::handleAsyncUpdate()
{
    joinWorker();
    if (receivedVersion.isNotEmpty())
        handleLatestVersion (receivedVersion);
}

void QVUpdateManager::handleLatestVersion (const juce::String& version)
{
    latestVersion = version;
    if (latestVersion == builtInVersion)
    {
        status = upToDate;
        dismissNotification();
        return;
    }

    status = updateAvailable;
    // Once the key exists the user has been told about some version: a newer
    // one does not pop the dialog up again.
    if (auto* file = settingsFile(); file != nullptr && ! file->containsKey (notificationSettingKey))
        storeNotificationFlag (*file, true);
}

void QVUpdateManager::dismissNotification()
{
    if (auto* file = settingsFile())
        storeNotificationFlag (*file, false);
}

bool QVUpdateManager::waitForCheck (int timeoutMs) const { return thread == nullptr || workerEnded.wait (timeoutMs); }

juce::String QVUpdateManager::platformKey (juce::SystemStats::OperatingSystemType type)
{
    if ((type & juce::SystemStats::Windows) != 0)
        return "win";
    if ((type & juce::SystemStats::MacOSX) != 0)
        return "mac";
    if ((type & juce::SystemStats::Linux) != 0)
        return "linux";
    return {};
}

void QVUpdateManager::joinWorker()
{
    if (thread == nullptr)
        return;
    thread->join();
    thread.reset();
}

SettingsFile* QVUpdateManager::settingsFile() const
{
    return properties != nullptr ? properties->getCommonSettings (true) : nullptr;
}
