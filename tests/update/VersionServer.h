// The loopback stand-in for the update server (version_server.py), started once
// per test program and stopped when the program ends.
#pragma once

#include <juce_core/juce_core.h>

class VersionServer
{
public:
    enum class Scheme
    {
        http,
        https,
        // HTTPS under a name the server's certificate does not carry.
        httpsUnderAnotherName,
        // A loopback port on which nothing listens.
        refused
    };

    static const VersionServer& instance();

    bool isRunning() const { return httpPort != 0; }
    // Whether this process trusts the server's throwaway certificate: that
    // takes a mount namespace of the process's own, which needs root.
    bool trustsItsCertificate() const { return trusted; }

    juce::URL address (Scheme scheme, const juce::String& path) const;

    ~VersionServer();

private:
    VersionServer();
    bool readPorts();
    bool trustForThisProcessOnly (const juce::File& certificate) const;

    juce::File folder;
    juce::ChildProcess process;
    int httpPort = 0, httpsPort = 0, closedPort = 0;
    bool trusted = false;
};

// The path that makes the server answer with exactly these bytes.
juce::String answerPath (const juce::String& body);
// The path of an answer that begins with body and is filled up to size bytes with fill.
juce::String paddedAnswerPath (const juce::String& body, char fill, int size);
