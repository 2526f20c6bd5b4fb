// Asks the maker's update server, once per processor, which version of the
// plug-in is the latest, and publishes how it compares with this build's. The
// request runs on a thread of its own, so neither the audio thread nor the
// message thread ever waits for the network; the answer comes back to the
// message thread through the asynchronous updater.
#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <thread>

class SettingsFile;
class SettingsStore;

class QVUpdateManager : public juce::AsyncUpdater
{
public:
    // What status holds once a check has started.
    enum Status
    {
        noAnswer = 0,
        upToDate = 1,
        updateAvailable = 2
    };

    // The settings key that says whether the update dialog is still to be shown.
    static constexpr const char* notificationSettingKey = "notification_menu_show";

    static constexpr int connectionTimeoutMs = 5000;
    static constexpr int maximumRedirects = 5;
    // The version document is a few dozen bytes: a longer answer is not one.
    static constexpr int maximumAnswerBytes = 64 * 1024;
    // A server that trickles its answer must not keep the worker alive, so the
    // whole answer has to arrive within this long after the check began.
    static constexpr int answerDeadlineMs = 2 * connectionTimeoutMs;

    // The settings store may be null; the settings steps are then skipped.
    explicit QVUpdateManager (SettingsStore* settings);
    // Ends a running request and waits for its worker, so it never waits much
    // longer than the connection timeout; an answer not yet delivered is dropped.
    ~QVUpdateManager() override;

    // Starts the check on the manager's own thread and returns at once;
    // message thread. A manager whose worker still exists refuses a second start.
    void checkForUpdates (const juce::URL& versionDocument);

    void handleAsyncUpdate() override;

    // This platform's version in the server's answer, or empty after writing
    // to standard error why there is none.
    static juce::String versionInAnswer (const juce::String& answer);

    // Evaluates the server's version against this build's; message thread.
    void handleLatestVersion (const juce::String& version);

    // Remembers that the update dialog need not be shown, and saves the
    // settings at once; message thread.
    void dismissNotification();

    // Waits at most timeoutMs for a started check's worker to end; true when
    // none is running. For tests and tools: the plug-in itself never waits.
    bool waitForCheck (int timeoutMs) const;

    // The version document's member that holds this platform's version: "win",
    // "mac" or "linux"; empty for any other system.
    static juce::String platformKey (juce::SystemStats::OperatingSystemType type);

    // Void until a check starts, then one of Status.
    juce::Value status;
    // The latest version as the server gave it; message thread only.
    juce::String latestVersion;

private:
    // Lets another thread end the request the worker is blocked in.
    class RequestCanceller
    {
    public:
        // Worker: makes the stream's request cancellable until detach. A stream
        // attached after cancel is cancelled at once, so it never connects.
        void attach (juce::WebInputStream& stream);
        void detach();
        // Any thread: ends the attached request and every later one.
        void cancel();
        bool isCancelled();

    private:
        std::mutex lock;
        juce::WebInputStream* request = nullptr;
        bool cancelled = false;
    };

    void runCheck (const juce::URL& versionDocument);
    juce::String fetchAnswer (const juce::URL& versionDocument);
    void joinWorker();
    SettingsFile* settingsFile() const;

    // Written by the worker before it triggers the update; read on the message
    // thread only after the worker has been joined.
    juce::String receivedVersion;
    std::unique_ptr<std::thread> thread;
    SettingsStore* properties;
    RequestCanceller canceller;
    juce::WaitableEvent workerEnded { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVUpdateManager)
};
