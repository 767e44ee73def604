// SPDX-License-Identifier: GPL-3.0-or-later
#include "GitKit/WebAddress.h"
#include "GitKit/repository/GitRepository.h"
#include "GitKit/repository/WebLinks.h"
#include "tests/support/TestRepository.h"

#include <gtest/gtest.h>

namespace gitkit {
namespace {

const WebHosts own{{"git.example.org", Forge::gitLab}, {"code.example.org:8443", Forge::gitea}};

std::string pageOf(std::string_view remote) { return webPlaceOf(remote, own).value_or(WebPlace{}).page; }

TEST(WebAddress, FindsThePageOfARemoteInEachOfItsForms)
{
    for (const char* remote :
         {"git@github.com:ada/engine.git", "github.com:ada/engine", "ssh://git@github.com:22/ada/engine.git/",
          "https://ada:secret@GitHub.com/ada/engine.git", "git+ssh://git@github.com/ada/engine"})
        EXPECT_EQ(pageOf(remote), "https://github.com/ada/engine") << remote;
    EXPECT_EQ(pageOf("ssh://git@git.example.org:2222/team/sub group/x.git"),
              "https://git.example.org/team/sub%20group/x");
    EXPECT_EQ(pageOf("http://code.example.org:8443/a%20b/c"), "http://code.example.org:8443/a%20b/c");
    for (const char* azure : {"git@ssh.dev.azure.com:v3/org/proj/repo", "https://org@dev.azure.com/org/proj/_git/repo"})
        EXPECT_EQ(pageOf(azure), "https://dev.azure.com/org/proj/_git/repo") << azure;
}

TEST(WebAddress, ARemoteThatIsNoServersHasNoPage)
{
    for (const char* remote : {"", "/srv/github/x.git", "../github", "file:///github.com/x", "https://github.com",
                               "https://github.com/", "ext::sh -c github", "git@unknown.example.org:a/b",
                               "https://github.com\"x/a/b", "https://github.com/../b", "https://git hub.com/a",
                               "-github:a/b", "javascript://github.com/a/b", "https://github.com:x/a/b", "C:\\github"})
        EXPECT_EQ(pageOf(remote), "") << remote;
}

TEST(WebAddress, LeadsToCommitsLinesAndRequests)
{
    struct Row {
        Forge forge;
        const char* commit;
        const char* lines;
        const char* line;
        const char* request;
    };
    const Row rows[] = {
        {Forge::gitHub, "/commit/1a", "/blob/1a/d/a%20%23%E4#L1-L5", "/blob/1a/d/a%20%23%E4#L3",
         "/compare/main...f/x%2By?expand=1"},
        {Forge::gitLab, "/-/commit/1a", "/-/blob/1a/d/a%20%23%E4#L1-5", "/-/blob/1a/d/a%20%23%E4#L3",
         "/-/merge_requests/new?merge_request%5Bsource_branch%5D=f/x%2By&merge_request%5Btarget_branch%5D=main"},
        {Forge::gitea, "/commit/1a", "/src/commit/1a/d/a%20%23%E4#L1-L5", "/src/commit/1a/d/a%20%23%E4#L3",
         "/compare/main...f/x%2By"},
        {Forge::bitbucket, "/commits/1a", "/src/1a/d/a%20%23%E4#lines-1:5", "/src/1a/d/a%20%23%E4#lines-3",
         "/pull-requests/new?source=f/x%2By&dest=main&t=1"},
        {Forge::azure, "/commit/1a",
         "?path=/d/a%20%23%E4&version=GC1a&line=1&lineEnd=5&lineStartColumn=1&lineEndColumn=1000",
         "?path=/d/a%20%23%E4&version=GC1a&line=3&lineEnd=3&lineStartColumn=1&lineEndColumn=1000",
         "/pullrequestcreate?sourceRef=f/x%2By&targetRef=main"}};
    for (const Row& row : rows) {
        const WebPlace place{row.forge, "P"};
        EXPECT_EQ(commitAddress(place, "1a"), std::string("P") + row.commit);
        EXPECT_EQ(fileAddress(place, "1a", "d/a #\xe4", LineRange{1, 5}), std::string("P") + row.lines);
        EXPECT_EQ(fileAddress(place, "1a", "d/a #\xe4", LineRange{3, 3}), std::string("P") + row.line);
        EXPECT_EQ(newRequestAddress(place, "f/x+y", "main"), std::string("P") + row.request);
    }
    EXPECT_EQ(newRequestAddress({Forge::gitHub, "P"}, "f", ""), "P/compare/f?expand=1") << "the server knows its base";
}

TEST(WebAddress, TakesTheServersOwnWordOnARequest)
{
    EXPECT_EQ(addressIn({"", "Found problems, see https://x.org/security.", "  https://x.org/a/b/pull/new/topic   ",
                         "https://x.org/later"}),
              "https://x.org/a/b/pull/new/topic");
    EXPECT_EQ(addressIn({"Read (https://x.org/a).", "http://y.org"}), "https://x.org/a");
    EXPECT_EQ(addressIn({"file:///etc/passwd", "javascript:https", "https://", "\x1b[31mnothing"}), "");
    EXPECT_EQ(addressIn({"https://x.org/a\x1b[0m"}), "https://x.org/a");
}

struct WebLinks : testing::Test {
    WebLinks()
    {
        repo.write("a", "1").commit("one").git({"remote", "add", "origin", "git@github.com:ada/engine.git"});
        repo.git({"remote", "add", "local", "/srv/x"}).git({"update-ref", "refs/remotes/origin/main", "HEAD"});
        repo.git({"symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/main"});
    }
    WebLink link(WebLinkRequest request) const
    {
        request.remotes = {"local", "origin"};
        return webLink(repo.repository(), request);
    }

    TestRepository repo;
};

TEST_F(WebLinks, LeadOnlyToWhatARemoteHas)
{
    const std::string one = repo.head();
    EXPECT_EQ(link({.commit = one}).address, "https://github.com/ada/engine/commit/" + one);
    EXPECT_EQ(link({.commit = "HEAD", .path = "a", .lines = LineRange{2, 2}}).address,
              "https://github.com/ada/engine/blob/" + one + "/a#L2");
    repo.write("a", "2").commit("two");
    EXPECT_EQ(link({.commit = repo.head()}), (WebLink{{}, WebLink::Problem::notPushed}));
    repo.git({"update-ref", "refs/remotes/local/main", "HEAD"});
    EXPECT_EQ(link({.commit = repo.head()}).problem, WebLink::Problem::notPushed)
        << "the remote that has it is no server";
    repo.git({"config", "url.git@unknown.org:.insteadOf", "git@github.com:"});
    EXPECT_EQ(link({.commit = one}).problem, WebLink::Problem::unknownServer) << "git goes elsewhere";
    EXPECT_EQ(webLink(repo.repository(), {.commit = one}).problem, WebLink::Problem::noRemote);
}

TEST_F(WebLinks, ANewRequestNeedsABranchThatWasPushed)
{
    EXPECT_EQ(link({.branch = "main"}).problem, WebLink::Problem::isBase);
    repo.git({"checkout", "-q", "-b", "topic"});
    EXPECT_EQ(link({.branch = "topic"}).problem, WebLink::Problem::notPushed);
    repo.git({"update-ref", "refs/remotes/origin/topic", "HEAD"});
    const std::string address = "https://github.com/ada/engine/compare/main...topic?expand=1";
    EXPECT_EQ(link({.branch = "topic"}).address, address);
    // Made from origin/main, it follows that one and is pushed under its own name.
    repo.git({"branch", "-q", "-u", "origin/main", "topic"});
    EXPECT_EQ(link({.branch = "topic"}).address, address);
    repo.git({"branch", "-q", "-m", "topic", "mine"}).git({"branch", "-q", "-u", "origin/topic", "mine"});
    EXPECT_EQ(link({.branch = "mine"}).address, address) << "it has another name there";
}

} // namespace
} // namespace gitkit
