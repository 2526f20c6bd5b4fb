// The processor's update check: started when the processor is built, against
// the version document on the update server this build names, with the status
// the editor reads through the processor.
#include "HalvernL470Processor.h"
#include "WebAddresses.h"

#include <gtest/gtest.h>

TEST (ProcessorUpdateCheck, StartsWhenTheProcessorIsBuilt)
{
    const auto address = webaddresses::versionDocument();
    if (! address.getDomain().endsWith (".invalid"))
        GTEST_SKIP() << "built with a real update server: " << address.toString (false);

    testing::internal::CaptureStderr();
    HalvernL470Processor processor;
    ASSERT_NE (processor.updateManager, nullptr);
    EXPECT_TRUE (processor.updateStatusValue.refersToSameSourceAs (processor.updateManager->status));
    EXPECT_EQ (processor.updateStatusValue.toString(), "0");

    // The reserved domain never resolves, so the check fails and says where it asked.
    ASSERT_TRUE (processor.updateManager->waitForCheck (30000));
    EXPECT_EQ (testing::internal::GetCapturedStderr(),
               "checkForUpdates: Unable to connect to URL \"https://" + address.getDomain()
                   + "/HALVERN470currentVersion.json\"\n");
    EXPECT_EQ (processor.updateStatusValue.toString(), "0");
}

TEST (WebAddresses, TheMakersPagesAreSecureAddressesOnItsWebHost)
{
    const auto download = webaddresses::downloadPage(), manual = webaddresses::manualPage();
    EXPECT_EQ (download.getScheme(), "https");
    EXPECT_EQ (download.getSubPath(), "downloads");
    EXPECT_EQ (manual.getScheme(), "https");
    EXPECT_EQ (manual.getSubPath(), "manuals/halvern470");
    EXPECT_EQ (download.getDomain(), manual.getDomain());
    EXPECT_EQ (webaddresses::versionDocument().getScheme(), "https");
}
