// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/await/Stop.h"
#include "app/services/ai/Beginning.h"
#include "app/services/ai/CommitMessageAI.h"
#include "app/settings/Settings.h"
#include "tests/app/EventWait.h"
#include "tests/app/HttpServer.h"
#include "tests/app/TlsAuthority.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace plovik {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::HttpServer;
using test::TlsAuthority;
using test::waitUntil;

const QString secret = u"sk-test-0123456789"_s;

/// A variable of the environment for as long as this lives.
class Variable {
public:
    Variable(const char* name, const QByteArray& value) : name_(name), before_(qgetenv(name)) { qputenv(name, value); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() { qputenv(name_, before_); }

private:
    const char* name_;
    QByteArray before_;
};

/// How a call ended, once it has.
struct Ended {
    std::optional<std::string> text; ///< the message or the failure's sentence
    bool cancelled = false;
};

QCoro::Task<> follow(QCoro::Task<QString> task, std::shared_ptr<Ended> ended)
{
    try {
        const QString message = co_await std::move(task);
        ended->text = message.toStdString();
    } catch (const Cancelled&) {
        ended->cancelled = true;
    } catch (const std::exception& failure) {
        ended->text = failure.what();
    }
}

std::shared_ptr<Ended> start(commitMessageAI::Options options, std::stop_token stop = {})
{
    auto ended = std::make_shared<Ended>();
    follow(commitMessageAI::generate("M\ta", "+b", std::move(stop), std::move(options)), ended);
    return ended;
}

QByteArray anthropicReply(const QByteArray& text)
{
    return R"({"content":[{"type":"thinking","text":"Hm."},{"type":"text","text":")" + text + R"("}]})";
}

class CommitMessages : public testing::Test {
protected:
    void SetUp() override
    {
        set(settings::aiProvider, u"anthropic"_s);
        for (const auto* each : {&settings::aiModelAnthropic, &settings::aiModelOpenAI, &settings::aiCommitPrompt})
            set(*each, {});
        options.storedKey = [](AIProvider) -> QCoro::Task<std::optional<QString>> { co_return secret; };
    }

    static void set(const Setting<const char*>& setting, const QString& value)
    {
        Settings::shared().set(setting, value);
    }

    /// The message or the sentence of the failure, with Anthropic's address below `base`.
    std::string said(const QUrl& base) const
    {
        const Variable address("ANTHROPIC_BASE_URL", base.toEncoded());
        const auto ended = start(options);
        EXPECT_TRUE(waitUntil([&] { return ended->text || ended->cancelled; }));
        EXPECT_EQ(ended->text.value_or("").find(secret.toStdString()), std::string::npos) << *ended->text;
        return ended->text.value_or("(cancelled)");
    }

    commitMessageAI::Options options;
};

QJsonObject bodyIn(const QByteArray& request)
{
    return QJsonDocument::fromJson(request.mid(request.indexOf("\r\n\r\n") + 4)).object();
}

TEST_F(CommitMessages, AskEachProviderInItsOwnWay)
{
    TlsAuthority authority;
    options.tls = authority.trusting();
    HttpServer server(authority.identity(u"127.0.0.1"_s));
    server.answer("/gate/v1/messages", anthropicReply("```\\nAdd b\\n```"));
    server.answer("/v1/chat/completions", R"({"choices":[{"message":{"content":" Add b\n\nBecause. "}}]})");
    const Variable other("OPENAI_BASE_URL", server.url(u"/v1/"_s).toEncoded());
    const QString changes = u"Changed files:\nM\ta\n\nDiff:\n+b"_s;
    const QString prompt = QString::fromUtf8(settings::aiCommitPrompt.fallback);

    const auto user = [&](const QString& text) { return QJsonObject{{u"role"_s, u"user"_s}, {u"content"_s, text}}; };
    QJsonObject expected{{u"model"_s, u"claude-opus-5-5"_s},
                         {u"max_tokens"_s, 16000},
                         {u"system"_s, prompt},
                         {u"messages"_s, QJsonArray{user(changes)}},
                         {u"output_config"_s, QJsonObject{{u"effort"_s, u"low"_s}}},
                         {u"fallbacks"_s, u"default"_s}};
    set(settings::aiModelAnthropic, u" \t "_s);
    set(settings::aiCommitPrompt, u"\n \n"_s);
    EXPECT_EQ(said(server.url(u"/gate/"_s)), "Add b");
    const QByteArray first = server.requests.value(0);
    EXPECT_TRUE(first.startsWith("POST /gate/v1/messages HTTP/1.1\r\n")) << first.constData();
    for (const QByteArray& header :
         {QByteArray("content-type: application/json"), "x-api-key: " + secret.toLatin1(),
          QByteArray("anthropic-version: 2023-06-01"), QByteArray("anthropic-beta: server-side-fallback-2026-07-01")})
        EXPECT_TRUE(first.contains("\r\n" + header + "\r\n")) << header.constData();
    EXPECT_EQ(bodyIn(first), expected);

    set(settings::aiModelAnthropic, u" my-claude-opus-5\t"_s);
    set(settings::aiCommitPrompt, u" Short, please.\n"_s);
    EXPECT_EQ(said(server.url(u"/gate/v1"_s)), "Add b");
    expected.remove(u"fallbacks"_s);
    expected[u"model"_s] = u"my-claude-opus-5"_s;
    expected[u"system"_s] = u"Short, please."_s;
    EXPECT_EQ(bodyIn(server.requests.value(1)), expected);
    EXPECT_FALSE(server.requests.value(1).contains("anthropic-beta"));

    set(settings::aiProvider, u"openAI"_s);
    EXPECT_EQ(said({}), "Add b\n\nBecause.");
    const QByteArray last = server.requests.value(2);
    EXPECT_TRUE(last.startsWith("POST /v1/chat/completions HTTP/1.1\r\n")) << last.constData();
    EXPECT_TRUE(last.contains("\r\nauthorization: Bearer " + secret.toLatin1() + "\r\n")) << last.constData();
    EXPECT_FALSE(last.contains("x-api-key"));
    const QJsonObject system{{u"role"_s, u"system"_s}, {u"content"_s, u"Short, please."_s}};
    EXPECT_EQ(bodyIn(last),
              (QJsonObject{{u"model"_s, u"gpt-5-mini"_s}, {u"messages"_s, QJsonArray{system, user(changes)}}}));
}

TEST_F(CommitMessages, TakeTheTextOutOfTheReply)
{
    HttpServer server;
    const struct {
        const char* reply;
        const char* said;
    } cases[] = {
        {R"({"content":[{"type":"text","text":"Add "},{"type":"text","text":"b"}]})", "Add b"},
        {R"({"content":[{"type":"text","text":"```text\nAdd b"}]})", "```text\nAdd b"},
        {R"({"content":[{"type":"text","text":"```\n```"}]})", "Anthropic (Claude) returned an empty commit message."},
        {R"({"content":"text"})", "Anthropic (Claude) returned an empty commit message."},
        {R"({"stop_reason":"refusal","content":[{"type":"text","text":"No"}]})",
         "Claude declined to write a message for these changes."},
        {"", "127.0.0.1 sent an empty reply."},
        {"[1]", "The reply of 127.0.0.1 is no JSON object."},
        {"<html>Log in</html>", "The reply of 127.0.0.1 is cut off or no JSON: illegal value."},
        {R"({"content":[{"type":"te)", "The reply of 127.0.0.1 is cut off or no JSON: unterminated string."},
    };
    for (const auto& each : cases) {
        server.answer("/v1/messages", each.reply);
        EXPECT_EQ(said(server.url({})), each.said) << each.reply;
    }
}

TEST_F(CommitMessages, SayWhatTheProviderSaysAboutAFailure)
{
    HttpServer server;
    const QByteArray echo = R"({"error":{"message":"Bad\n key )" + secret.toLatin1() + R"(\u0007."}})";
    const QByteArray endless = R"({"error":{"message":")" + QByteArray(5000, 'x') + R"("}})";
    const struct {
        QByteArray status, body, said;
    } cases[] = {
        {"401 Unauthorized", echo, "(401): Bad key …."},
        {"429 Too Many Requests", R"({"error":{"message":"Slow down."}})", "(429): Slow down."},
        {"500 Internal Server Error", "", "(500): no details given"},
        {"529 Overloaded", R"({"error":"busy"})", "(529): no details given"},
        {"503 Service Unavailable", "<html>", "(503): no details given"},
        {"400 Bad Request", endless, "(400): " + QByteArray(2000, 'x') + "…"},
        {"304 Not Modified", "", "(304): no details given"},
    };
    for (const auto& each : cases) {
        server.answer("/v1/messages", each.body, each.status, "WWW-Authenticate: Bearer");
        EXPECT_EQ(said(server.url({})), "Anthropic (Claude) request failed " + each.said.toStdString());
    }
    EXPECT_EQ(server.requests.size(), qsizetype(std::size(cases))); // nothing is tried again

    HttpServer another;
    another.answer("/elsewhere", anthropicReply("Add b"));
    server.redirect("/v1/messages", another.url(u"/elsewhere"_s));
    EXPECT_EQ(said(server.url({})), "Anthropic (Claude) request failed (302): The redirect to 127.0.0.1 was refused.");
    EXPECT_EQ(another.requests.size(), 0);
}

TEST_F(CommitMessages, EndWithRepliesThatMisbehave)
{
    HttpServer server;
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    options.replyLimit = 2048;
    const QUrl base = server.url({});
    const std::string large = "The reply of 127.0.0.1 is larger than 2 KiB.";
    server.answerForever("/v1/messages", head + "\r\n" + QByteArray(1000, ' '));
    EXPECT_EQ(said(base), large);
    server.answerRaw("/v1/messages", head + "Content-Length: 52428800\r\n\r\n{");
    EXPECT_EQ(said(base), large);
    server.answerForever("/v1/messages", "HTTP/1.1 500 No\r\n\r\n" + QByteArray(1000, ' '));
    EXPECT_EQ(said(base), "Anthropic (Claude) request failed (500): no details given");

    const std::string cutOff = "127.0.0.1 closed the connection before its reply was whole.";
    server.answerRaw("/v1/messages", head + "Content-Length: 100\r\n\r\n" + anthropicReply("Add b"));
    EXPECT_EQ(said(base), cutOff);
    // Whether the end of the last chunk is missed depends on what is read first; that of the object always is.
    server.answerRaw("/v1/messages", head + "Transfer-Encoding: chunked\r\n\r\n2\r\n{\"\r\n");
    const std::string ended = said(base);
    EXPECT_TRUE(ended == cutOff || ended == "The reply of 127.0.0.1 is cut off or no JSON: unterminated string.")
        << ended;
    server.requests.clear();
    server.answerRaw("/v1/messages", "");
    EXPECT_EQ(said(base), cutOff);
    EXPECT_EQ(server.requests.size(), 1); // it may have been paid for

    options.timeLimit = 100ms;
    EXPECT_EQ(said(server.url(u"/silent"_s)), "127.0.0.1 did not answer within a second.");
    EXPECT_TRUE(waitUntil([&] { return server.connections == 0; }));
}

TEST_F(CommitMessages, TrustOnlyWhoProvesToBeTheHost)
{
    TlsAuthority authority;
    TlsAuthority unknown;
    options.tls = authority.trusting();
    HttpServer another(authority.identity(u"elsewhere.test"_s));
    HttpServer self(unknown.identity(u"127.0.0.1"_s));
    for (HttpServer* each : {&another, &self}) {
        each->answer("/v1/messages", anthropicReply("Add b"));
        EXPECT_TRUE(said(each->url({})).starts_with("The connection to 127.0.0.1 would not be secure: "));
        EXPECT_TRUE(each->requests.isEmpty());
    }
    EXPECT_EQ(said(QUrl(u"http://127.0.0.1:1"_s)), "127.0.0.1 refused the connection.");
}

TEST_F(CommitMessages, GoToSecureAddressesOnly)
{
    const auto address = [](const QByteArray& base) {
        const Variable variable("ANTHROPIC_BASE_URL", base);
        try {
            return commitMessageAI::request({}, {}).address.toEncoded();
        } catch (const commitMessageAI::Failure& failure) {
            return QByteArray(failure.what());
        }
    };
    EXPECT_EQ(address(""), "https://api.anthropic.com/v1/messages");
    EXPECT_EQ(address("https://gate.test:8443/a%20b/v1//"), "https://gate.test:8443/a%20b/v1/messages");
    EXPECT_EQ(address("http://[::1]:1/"), "http://[::1]:1/v1/messages");
    EXPECT_EQ(address("http://localhost:1"), "http://localhost:1/v1/messages");
    for (const char* bad : {"http://gate.test", "http://127.0.0.1.gate.test", "http://localhost@gate.test",
                            "ftp://127.0.0.1", "localhost:11434", "https://", "https://ann:hidden@gate.test",
                            "https://gate.test?key=hidden", "https://gate.test#hidden", "https://gate test/hidden"})
    {
        EXPECT_TRUE(address(bad).startsWith("The environment variable ANTHROPIC_BASE_URL ")) << bad;
        EXPECT_FALSE(address(bad).contains("hidden")) << address(bad).constData();
    }
}

TEST_F(CommitMessages, GoThroughTheProxyOfTheSystem)
{
    HttpServer proxy;
    const Variable variable("https_proxy", proxy.url({}).toEncoded());
    const Variable exceptions("no_proxy", "");
    proxy.answer("gate.test:443", "", "403 Forbidden");
    EXPECT_NE(said(QUrl(u"https://gate.test"_s)).find("gate.test"), std::string::npos);
    ASSERT_EQ(proxy.requests.size(), 1);
    EXPECT_TRUE(proxy.requests[0].startsWith("CONNECT gate.test:443 ")) << proxy.requests[0].constData();
    EXPECT_FALSE(proxy.requests[0].contains(secret.toLatin1()));

    HttpServer server;
    server.answer("/v1/messages", anthropicReply("Add b"));
    const Variable all("http_proxy", proxy.url({}).toEncoded());
    EXPECT_EQ(said(server.url({})), "Add b");
}

TEST_F(CommitMessages, NeedAKey)
{
    HttpServer server;
    server.answer("/v1/messages", anthropicReply("Add b"));
    const QUrl base = server.url({});
    const Variable none("ANTHROPIC_API_KEY", "");
    options.storedKey = [](AIProvider) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    EXPECT_EQ(said(base), "Add your Anthropic (Claude) API key under Settings → AI first.");
    {
        const Variable key("ANTHROPIC_API_KEY", " from-the-environment\n");
        EXPECT_EQ(said(base), "Add b");
        EXPECT_TRUE(server.requests.value(0).contains("x-api-key: from-the-environment\r\n"));
    }
    options.storedKey = [](AIProvider) -> QCoro::Task<std::optional<QString>> {
        co_return secret + u"\r\nX-More: 1"_s;
    };
    EXPECT_EQ(said(base), "Your Anthropic (Claude) API key holds characters that cannot be sent. Enter it again under "
                          "Settings → AI.");
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(CommitMessages, EndAtOnceWhenStopped)
{
    HttpServer server;
    const Variable address("ANTHROPIC_BASE_URL", server.url({}).toEncoded());
    std::stop_source stop;
    auto ended = start(options, stop.get_token());
    EXPECT_TRUE(waitUntil([&] { return server.requests.size() == 1; }));
    stop.request_stop();
    EXPECT_TRUE(waitUntil([&] { return ended->cancelled; }));
    EXPECT_TRUE(waitUntil([&] { return server.connections == 0; }));

    // A keyring that waits for its user, who answers when nobody waits any more.
    const Wakeup unlocked;
    options.storedKey = [unlocked, late = secret](AIProvider) -> QCoro::Task<std::optional<QString>> {
        co_await unlocked;
        co_return late;
    };
    stop = {};
    ended = start(std::exchange(options, {}), stop.get_token());
    stop.request_stop();
    EXPECT_TRUE(waitUntil([&] { return ended->cancelled; }));
    unlocked.wake();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(CommitMessages, CutLongDiffsWherePeopleCount)
{
    const std::string whole(300'000, 'x');
    const auto changes = [](const std::string& diff) { return commitMessageAI::request("s", diff).changes; };
    const QString begin = u"Changed files:\ns\n\nDiff:\n"_s;
    EXPECT_EQ(changes(whole), begin + QString(300'000, u'x'));
    EXPECT_EQ(changes(whole + "y"),
              begin + QString(300'000, u'x') + u"\n\n[The diff is cut off here because it is too long.]"_s);

    // One character each.
    const std::string_view characters[] = {"a",
                                           "\r\n",
                                           "\n",
                                           "e\u0301\u0302",
                                           "👨‍👩‍👧‍👦",
                                           "👍🏽",
                                           "🇩🇪",
                                           "🇫🇷",
                                           "각",
                                           "\u1100\u1161\u11A8",
                                           "ä",
                                           "1️⃣",
                                           "©️",
                                           "\xFF",
                                           "中"};
    std::string text;
    for (const std::string_view each : characters)
        text += each;
    std::size_t end = 0;
    for (std::size_t count = 0; count <= std::size(characters); ++count) {
        const Beginning beginning = beginningOf(text, static_cast<qsizetype>(count));
        EXPECT_EQ(beginning.text, QString::fromUtf8(text.substr(0, end))) << count;
        EXPECT_EQ(beginning.isWhole, end == text.size()) << count;
        end += count < std::size(characters) ? characters[count].size() : 0;
    }
    // The first piece that is looked at ends within a character.
    std::string many;
    for (int i = 0; i < 50; ++i)
        many += characters[4];
    EXPECT_EQ(beginningOf(many, 40).text, QString::fromUtf8(many.substr(0, 40 * characters[4].size())));
    EXPECT_FALSE(beginningOf("a" + many.substr(0, many.size() - 1), 50).isWhole);
}

} // namespace
} // namespace plovik
