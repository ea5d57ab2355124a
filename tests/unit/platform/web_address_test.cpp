// The check in front of the browser: which addresses reach the opener, and the one line
// a refusal or a failure leaves on the error stream.
#include "../support/captured_log.h"
#include "platform/web_address.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kestova {
namespace {

// Two tables of addresses run against a launcher that records what it is asked to open. The first
// goes through launchWebAddress(), which throws on a refused address, and through
// checkedWebAddress(), the check without a launcher. The second goes through openWebAddress(),
// which throws nothing for these cases and leaves a line in the log instead. The last test puts
// the privacy policy's address through the same check.
struct AddressCase {
    const char *name;
    QString address;
    bool opens;
};

void PrintTo(const AddressCase &c, std::ostream *out)
{
    *out << c.name;
}

class WebAddressCheck : public ::testing::TestWithParam<AddressCase> { };

TEST_P(WebAddressCheck, OnlyWebPagesReachTheOpener)
{
    const AddressCase &c = GetParam();
    RecordingUrlLauncher launcher;
    if (c.opens) {
        EXPECT_TRUE(launchWebAddress(c.address, &launcher));
        // Fatal, because front() needs an element.
        ASSERT_EQ(launcher.opened.size(), 1);
        EXPECT_EQ(launcher.opened.front(), QUrl(c.address));
    } else {
        EXPECT_THROW(launchWebAddress(c.address, &launcher), RefusedAddressError);
        // Refused before the opener was asked, and an argument error for a caller that
        // only knows the standard types.
        EXPECT_TRUE(launcher.opened.isEmpty());
        // EXPECT_THROW also accepts a derived class, so this holds as long as the refusal derives
        // from std::invalid_argument.
        EXPECT_THROW(checkedWebAddress(c.address), std::invalid_argument);
    }
}

// The last two cases have an allowed scheme and fail on the host: one has none, the other has a
// space in it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressCheck,
    ::testing::Values(
        AddressCase {"https", QStringLiteral("https://kestova.org/privacy-policy"), true},
        AddressCase {"http", QStringLiteral("http://kestova.org/privacy"), true},
        AddressCase {"upper-case scheme", QStringLiteral("HTTPS://kestova.org/"), true},
        AddressCase {"query and fragment", QStringLiteral("https://kestova.org/p?lang=ar#top"),
                     true},
        AddressCase {"javascript", QStringLiteral("javascript:alert(1)"), false},
        AddressCase {"javascript in capitals", QStringLiteral("JavaScript:alert(1)"), false},
        AddressCase {"file", QStringLiteral("file:///etc/passwd"), false},
        // Schemes with a host, which only the scheme check stops.
        AddressCase {"file with a host", QStringLiteral("file://localhost/etc/passwd"), false},
        AddressCase {"javascript with a host",
                     QStringLiteral("javascript://kestova.org/%0Aalert(1)"), false},
        AddressCase {"data", QStringLiteral("data:text/html,<b>hi</b>"), false},
        AddressCase {"mailto", QStringLiteral("mailto:privacy@kestova.org"), false},
        AddressCase {"ftp", QStringLiteral("ftp://kestova.org/privacy"), false},
        AddressCase {"no scheme", QStringLiteral("kestova.org/privacy-policy"), false},
        AddressCase {"empty", QString(), false},
        AddressCase {"https without a host", QStringLiteral("https:///privacy"), false},
        AddressCase {"space in the host", QStringLiteral("https://kes tova.org/"), false}),
    [](const ::testing::TestParamInfo<AddressCase> &info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "upper-case
        // scheme" becomes "upper_case_scheme". Two cases must not end up with the same name.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum((unsigned char)c); }, '_');
        return name;
    });

// What a press leaves on the error stream: nothing when the opener took the address,
// else exactly one line.
struct PressCase {
    const char *name;
    QString address;
    // False passes a null pointer to openWebAddress(); the local launcher then must stay unasked.
    bool launcherPresent;
    bool launcherSucceeds;
    const char *lineMentions; // empty: no line at all
    // How many addresses the launcher receives. A launcher that fails has still been asked, so
    // "opener fails" expects 1.
    int asked;
};

void PrintTo(const PressCase &c, std::ostream *out)
{
    *out << c.name;
}

class PressOnALink : public ::testing::TestWithParam<PressCase> { };

TEST_P(PressOnALink, LeavesAtMostOneLine)
{
    const PressCase &c = GetParam();
    RecordingUrlLauncher launcher;
    launcher.succeed = c.launcherSucceeds;
    // Must exist before the press to catch its line.
    const testing::CapturedLog errors("kestova.platform");
    openWebAddress(c.address, c.launcherPresent ? &launcher : nullptr);
    EXPECT_EQ(launcher.opened.size(), c.asked);
    const std::string out = errors.text();
    // Wrapped in std::string to compare the text rather than the pointer. The early return also
    // keeps out.back() below from running on an empty string.
    if (std::string(c.lineMentions).empty()) {
        EXPECT_EQ(out, "");
        return;
    }
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // One line break in total, and it comes last: a single complete line with nothing after it.
    EXPECT_EQ(out.back(), '\n') << out;
    EXPECT_NE(out.find(c.lineMentions), std::string::npos) << out;
}

// In the last case the line break turns into a space, so "a()" and "b()" stay on one line. "no
// opener" expects the plug-in's name instead of the address.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressOnALink,
    ::testing::Values(PressCase {"opened", QStringLiteral("https://kestova.org/p"), true, true, "",
                                 1},
                      PressCase {"opener fails", QStringLiteral("https://kestova.org/p"), true,
                                 false, "https://kestova.org/p", 1},
                      PressCase {"no opener", QStringLiteral("https://kestova.org/p"), false, true,
                                 "url_launcher", 0},
                      PressCase {"refused", QStringLiteral("file:///etc/passwd"), true, true,
                                 "file:///etc/passwd", 0},
                      // A line break inside the address must not split the line.
                      PressCase {"refused with a line break", QStringLiteral("javascript:a()\nb()"),
                                 true, true, "javascript:a() b()", 0}),
    [](const ::testing::TestParamInfo<PressCase> &info) {
        std::string name = info.param.name;
        // These names hold nothing but letters and spaces, so replacing the spaces is enough.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(PrivacyPolicyAddress, IsAnHttpsPageTheCheckLetsThrough)
{
    // A refusal would throw and fail the test here. The scheme is compared as well because the
    // check also lets plain http through.
    const QUrl url = checkedWebAddress(privacyPolicyAddress());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
}

} // namespace
} // namespace kestova
