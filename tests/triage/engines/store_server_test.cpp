// What only the server store does: the connection string read for its
// secrets and its host, the roles' rights, and a connection that goes away
// while reports are stored.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/engines/test_stores.h"
#include "triage/store/postgres_connection.h"
#include "triage/store/store_error.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

std::string Parameter(const triage::PostgresTarget& target, const std::string& key) {
  for (const auto& [name, value] : target.parameters)
    if (name == key) return value;
  return "(none)";
}

TEST(PostgresConnectionTest, AServerOverTheNetworkIsCheckedByItsCertificate) {
  unsetenv("PGHOST");
  unsetenv("PGSSLMODE");
  const struct {
    const char* connection;
    const char* sslmode;  // what the program adds
    const char* name;     // what messages call the store
  } cases[] = {
      {"postgresql://intake@db.example.org:5433/fleet", "verify-full",
       "postgresql://intake@db.example.org:5433/fleet"},
      {"postgres://db.example.org,localhost/fleet", "verify-full",
       "postgresql://db.example.org,localhost/fleet"},
      {"postgresql://intake@db.example.org/fleet?sslmode=require", "(none)",
       "postgresql://intake@db.example.org/fleet"},
      {"postgresql://localhost/fleet", "(none)", "postgresql://localhost/fleet"},
      {"postgresql://127.0.0.1/fleet", "(none)", "postgresql://127.0.0.1/fleet"},
      {"postgresql://[::1]/fleet", "(none)", "postgresql://::1/fleet"},
      {"postgresql:///fleet?host=/run/postgresql&user=intake", "(none)", "postgresql://intake@/fleet"},
      {"postgresql:///fleet", "(none)", "postgresql:///fleet"},
  };
  for (const auto& test : cases) {
    const triage::PostgresTarget target = triage::ReadPostgresTarget(test.connection);
    EXPECT_EQ(Parameter(target, "sslmode"), test.sslmode) << test.connection;
    EXPECT_EQ(target.name, test.name) << test.connection;
    EXPECT_EQ(Parameter(target, "dbname"), test.connection);
  }
}

TEST(PostgresConnectionTest, AConnectionStringWithASecretIsRefusedWithoutRepeatingIt) {
  for (const char* connection :
       {"postgresql://intake:Hunter2Secret@db.example.org/fleet",
        "postgresql://db.example.org/fleet?user=intake&password=Hunter2Secret",
        "postgresql://db.example.org/fleet?sslpassword=Hunter2Secret",
        "postgresql://db.example.org/fleet?no_such_keyword=Hunter2Secret"}) {
    try {
      triage::ReadPostgresTarget(connection);
      ADD_FAILURE() << "taken: " << connection;
    } catch (const triage::StoreError& refusal) {
      const std::string message = refusal.what();
      EXPECT_EQ(message.find("Hunter2Secret"), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

class ServerStoreTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = folder_.Write("diagsnap.log", GatherWholeReport());
    store_ = MakeTestStore(Engine::kPostgres, folder_);
  }
  ProgramRun Run(const std::vector<std::string>& args) { return ProgramRun(folder_.Path(""), args); }
  TempFolder folder_;
  std::string report_;
  std::unique_ptr<TestStore> store_;
};

TEST_F(ServerStoreTest, OnlyTheOwnerMakesTheStoreAndOnlyTheIntakeWritesIt) {
  for (const char* role : {"intake", "engineer"}) {
    ProgramRun run = Run({"--store", store_->Argument(role), "--migrate"});
    EXPECT_EQ(run.Wait(), 2) << role;
    EXPECT_NE(run.err().find("only the database's owner brings the store up to date"),
              std::string::npos)
        << run.err();
  }
  ProgramRun unasked = Run({"--store", store_->Argument("store_owner"), report_});
  EXPECT_EQ(unasked.Wait(), 2);
  EXPECT_NE(unasked.err().find("no store in this database yet; the database's owner brings it up "
                               "to date with --migrate"),
            std::string::npos)
      << unasked.err();
  EXPECT_EQ(store_->One("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");

  store_->Make();
  ProgramRun engineer = Run({"--store", store_->Argument("engineer"), report_});
  EXPECT_EQ(engineer.Wait(), 2);
  EXPECT_NE(engineer.err().find("permission denied"), std::string::npos) << engineer.err();
  ProgramRun intake = Run({"--store", store_->Argument("intake"), report_});
  EXPECT_EQ(intake.Wait(), 0) << intake.err();
  EXPECT_EQ(store_->One("SELECT count(*) FROM reports"), "1");
}

// How many reports the store holds now.
int Stored(TestStore& store) { return std::stoi("0" + store.One("SELECT count(*) FROM reports")); }

TEST_F(ServerStoreTest, ALostConnectionCostsOneReportAndIsMadeAgainOnce) {
  store_->Make();
  constexpr int kReports = 1500;
  const std::string report = ReadBytes(report_);
  const std::string in = folder_.Path("in");
  std::filesystem::create_directories(in);
  for (int r = 0; r < kReports; ++r)
    std::ofstream(in + "/r" + std::to_string(r) + ".log", std::ios::binary)
        << report << "2020-04-22 14:03:10 Frame " << r << "\r\n";
  const std::string database = DatabaseOf(store_->Argument());
  const std::string terminate =
      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE usename = 'intake' "
      "AND datname = '" + database + "'";
  const struct {
    const char* name;
    bool connectAgain;
  } cases[] = {{"the server takes the new connection", true},
               {"the server refuses the new connection", false}};
  for (const auto& test : cases) {
    store_->Execute("TRUNCATE reports, findings, product_files, devices, software, events, "
                    "report_sections, arrivals");
    store_->Execute("GRANT CONNECT ON DATABASE " + database + " TO PUBLIC");
    ProgramRun run = Run({"--store", store_->Argument(), in});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Stored(*store_) < 20 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!test.connectAgain) store_->Execute("REVOKE CONNECT ON DATABASE " + database + " FROM PUBLIC");
    ASSERT_EQ(store_->One(terminate), "1") << test.name;
    EXPECT_EQ(run.Wait(), 2) << test.name;
    const std::string err = run.err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), test.connectAgain ? 1 : 2) << err;
    EXPECT_NE(err.find("not stored: postgresql://intake@/" + database +
                       ": the connection to the server was lost"),
              std::string::npos)
        << err;
    const int stored = std::atoi(run.out().substr(run.out().find(": ") + 2).c_str());
    // The report whose transaction the connection was lost in may have been
    // committed just before: the program cannot tell, and does not count it.
    const int inStore = Stored(*store_);
    EXPECT_TRUE(inStore == stored || inStore == stored + 1)
        << test.name << ": " << inStore << " stored, " << stored << " said";
    if (test.connectAgain) {
      EXPECT_EQ(stored, kReports - 1) << run.out();
    } else {
      const size_t said = err.find("cannot connect again; ");
      ASSERT_NE(said, std::string::npos) << err;
      const int notRead = std::atoi(err.c_str() + said + std::string("cannot connect again; ").size());
      EXPECT_EQ(stored + 1 + notRead, kReports) << err;
      EXPECT_GT(notRead, 0);
    }
  }
  store_->Execute("GRANT CONNECT ON DATABASE " + database + " TO PUBLIC");
}

}  // namespace
}  // namespace triage_test
