// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/store/CommandLine.h"
#include "app/store/Secrets.h"
#include "tests/support/TestRepository.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

namespace plovik {
namespace {

TEST(Secrets, AreMaskedInAddressesAndNowhereElse)
{
    const std::map<std::string, std::string> table{
        {"https://token@host/a.git", "https://•••@host/a.git"},
        {"'HTTPS://ada:p%40ss@host:8443/': 401\nftp://a:b@c", "'HTTPS://•••@host:8443/': 401\nftp://•••@c"},
        {"http://a:b@c/ http://d:e@f/ x@y", "http://•••@c/ http://•••@f/ x@y"},
        {"https://ada:p@ss'\"w@host/x@y", "https://•••@host/x@y"},
        {"https://ada:pa/s?s#w@host/x", "https://•••@host/x"}, // as it was typed, not as it should be
        {"https://:pw@host", "https://•••@host"},
        {"ssh://git:pw@host/a ssh://git@host/a", "ssh://git:•••@host/a ssh://git@host/a"},
        {"helper::https://a:b@c", "helper::https://•••@c"},
        {"'https://h/r.git?private_token=s3&x=y#z': 404", "'https://h/r.git?private_token=•••&x=•••#•••': 404"},
        {"https://u:p@h/a?b (ssh://h/c#d)", "https://•••@h/a?••• (ssh://h/c#•••)"},
        {"http.extraHeader=Authorization: Basic c2Vj\nnext", "http.extraHeader=Authorization: •••\nnext"},
        {"http.https://h/.EXTRAHEADER=X-Key:1", "http.https://h/.EXTRAHEADER=X-Key: •••"},
    };
    for (const auto& [text, masked] : table)
        EXPECT_EQ(withoutSecrets(text), masked);
    for (const std::string fine :
         {"git@host:path/x.git", "Ada <ada@example.org>", "https://host/@scope/pkg@1.2", "https://host:8443/a@b",
          "https://[::1]/a@b", "ssh://git@host:22/~x", "://@", "file:///srv/a@b", "\xff https://h/ \xfe@", "?a=b#c",
          "https://h/x/-/merge_requests/new?merge_request%5Bsource_branch%5D=topic", "https://h/?", "https://h/#."})
        EXPECT_EQ(withoutSecrets(fine), fine);
}

TEST(Secrets, TakeNoLongerThanTheTextIsLong)
{
    std::string text;
    for (int count = 0; count < 300'000; ++count)
        text += "a://b:c/";
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(withoutSecrets(text), text);
    EXPECT_EQ(withoutSecrets(text + "?x#"), text + "?•••#");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)); // minutes, were it quadratic
}

TEST(ShellLine, GivesAShellWhatGitWasGiven)
{
    TestRepository repo;
    repo.write("it's a folder/x", "");
    const std::vector<std::string> arguments{
        "-c", "core.quotepath=false", "commit", "-m", "two\nlines\n", "", "-n", "it's", "$HOME `x` \"y\" \\", "=a", "~",
        "ü",  "\xff\x01\t9'",         "a=b"};
    const std::string line = shellLine(repo / "it's a folder", arguments);
    // Whatever "git" is, it is called with the same arguments in the same folder.
    const std::string script =
        "git() { printf '%s\\0' \"$PWD\" \"$@\" > '" + (repo / "seen").string() + "'; }\n" + line;
    repo.write("script", script);
    ASSERT_EQ(std::system(("sh '" + (repo / "script").string() + "'").c_str()), 0); // NOLINT(cert-env33-c)
    std::string wanted = (repo / "it's a folder").string() + '\0';
    for (const std::string& argument : arguments)
        wanted += argument + '\0';
    EXPECT_EQ(readFile(repo / "seen"), wanted);

    EXPECT_EQ(shellLine("/x", {"fetch", "https://a:b@c/"}), "cd /x && git fetch 'https://•••@c/'");
    EXPECT_EQ(shownCommand({"-c", "core.quotepath=false", "-c", "color.ui=false", "-c", "a.b=c", "log"}),
              "git -c a.b=c log");
}

} // namespace
} // namespace plovik
