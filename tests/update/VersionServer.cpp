#include "VersionServer.h"
#include "ProcessTemporaryFolder.h"

#if JUCE_LINUX
 #include <sched.h>
 #include <sys/mount.h>
#endif

const VersionServer& VersionServer::instance()
{
    static const VersionServer server;
    return server;
}

VersionServer::VersionServer()
    : folder (halvern::test::processTemporaryFolder()
                  .getChildFile ("version-server-" + juce::Uuid().toString()))
{
    const bool started = folder.createDirectory()
                         && process.start (juce::StringArray { HALVERN_TEST_PYTHON, HALVERN_TEST_VERSION_SERVER,
                                                               HALVERN_TEST_OPENSSL, folder.getFullPathName() },
                                           juce::ChildProcess::wantStdOut);
    if (started && readPorts())
        trusted = trustForThisProcessOnly (folder.getChildFile ("cert.pem"));
}

VersionServer::~VersionServer()
{
    process.kill();
    folder.deleteRecursively();
}

// The server's one line: its HTTP port, its HTTPS port and a port nobody uses.
bool VersionServer::readPorts()
{
    juce::String line;
    char c = 0;
    while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += c;

    const auto ports = juce::StringArray::fromTokens (line, false);
    if (ports.size() != 3)
        return false;
    httpPort = ports[0].getIntValue();
    httpsPort = ports[1].getIntValue();
    closedPort = ports[2].getIntValue();
    return true;
}

// libcurl reads its certificate authorities from a file fixed when it was
// built and heeds no environment variable, so the file is replaced, by a copy
// with the server's certificate added, in a mount namespace that only this
// thread and the threads it starts from now on see.
bool VersionServer::trustForThisProcessOnly (const juce::File& certificate) const
{
#if JUCE_LINUX
    const juce::File authorities (HALVERN_TEST_CURL_CA_FILE);
    const auto bundle = folder.getChildFile ("authorities.pem");
    return authorities.existsAsFile()
           && bundle.replaceWithText (authorities.loadFileAsString() + certificate.loadFileAsString())
           && unshare (CLONE_NEWNS) == 0
           && mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount (bundle.getFullPathName().toRawUTF8(), authorities.getFullPathName().toRawUTF8(), nullptr,
                     MS_BIND, nullptr)
                  == 0;
#else
    juce::ignoreUnused (certificate);
    return false;
#endif
}

juce::URL VersionServer::address (Scheme scheme, const juce::String& path) const
{
    switch (scheme)
    {
        case Scheme::http: return juce::URL ("http://127.0.0.1:" + juce::String (httpPort) + path);
        case Scheme::https: return juce::URL ("https://127.0.0.1:" + juce::String (httpsPort) + path);
        case Scheme::httpsUnderAnotherName: return juce::URL ("https://localhost:" + juce::String (httpsPort) + path);
        case Scheme::refused: return juce::URL ("http://127.0.0.1:" + juce::String (closedPort) + path);
    }
    return {};
}

juce::String answerPath (const juce::String& body)
{
    return "/answer/" + juce::String::toHexString (body.toRawUTF8(), (int) body.getNumBytesAsUTF8(), 0);
}

juce::String paddedAnswerPath (const juce::String& body, char fill, int size)
{
    return "/padded/" + juce::String (size) + "/" + juce::String::toHexString (&fill, 1, 0)
           + answerPath (body).fromLastOccurrenceOf ("/", true, false);
}
