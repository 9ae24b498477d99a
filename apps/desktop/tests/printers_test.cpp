/*
 * Exercises the printer commands from the bottom up: first the helpers that build the drawer
 * bytes, read the pin name, look up a queue and word a failed job, then printer_list and
 * kick_drawer as whole commands. The command tests share a context that points at a fake spooler.
 * A test puts queues or a failure into the fake, calls the command, and then reads back both the
 * JSON answer and the jobs the fake recorded. Errors are compared as texts, because their prefix
 * tells the kinds of failure apart.
 */
#include "commands/printers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_opener.hpp"
#include "fakes/fake_spooler.hpp"
#include "printing/queues/drawer.hpp"
#include "support/hex.hpp"

using namespace qalamor::commands;
using qalamor::config;
using qalamor::json;
using qalamor::shell_state;
using qalamor::platform::raw_failure;
using qalamor::testing::fake_spooler;
namespace printing = qalamor::printing;

namespace {

using qalamor::testing::hex;

// 1B 40 is ESC @ and 1B 70 is ESC p. Between the two pins only the fifth byte changes, 00 for pin2
// and 01 for pin5; the two bytes after it stay the same.
TEST(drawer_pulse, is_esc_at_then_esc_p_on_the_pin) {
  EXPECT_EQ(hex(printing::drawer_pulse(printing::drawer_pin::pin2)), "1B 40 1B 70 00 19 FA");
  EXPECT_EQ(hex(printing::drawer_pulse(printing::drawer_pin::pin5)), "1B 40 1B 70 01 19 FA");
}

// The result is empty for an unknown name, so a caller has to handle a bad pin instead of getting
// a default one.
TEST(parse_drawer_pin, takes_exactly_the_two_names) {
  EXPECT_EQ(printing::parse_drawer_pin("pin2"), printing::drawer_pin::pin2);
  EXPECT_EQ(printing::parse_drawer_pin("pin5"), printing::drawer_pin::pin5);
  // Near misses on purpose: wrong case, a space at either end or inside, a bare number, a cut-off
  // name. Trimming or case folding in the parser would make one of them pass.
  for (const char* text : {"", "pin", "pin9", "PIN2", "pin2 ", " pin5", "2", "pin 5"}) {
    EXPECT_FALSE(printing::parse_drawer_pin(text)) << '"' << text << '"';
  }
}

// Names are compared byte for byte, and a miss is a null pointer.
TEST(find_queue, matches_the_name_exactly) {
  // "Bar" is also the start of "Bar/receipt", so a lookup that compared only the beginning would
  // return the wrong queue for the longer name.
  const std::vector<qalamor::platform::printer_queue> queues = {
      fake_spooler::queue("Bar"), fake_spooler::queue("Bar/receipt"), fake_spooler::queue("Kitchen Printer"),
      fake_spooler::queue("\xD8\xA7\xD9\x84\xD8\xB5\xD9\x86\xD8\xAF\xD9\x88\xD9\x82")};  // الصندوق
  struct row {
    // A std::string, because the last row carries a NUL: "Bar\0" is four bytes long and must not
    // match the three-byte "Bar", which a C-string comparison would let through.
    std::string name;
    const char* found;  // null: no queue
  };
  const row rows[] = {
      {"Bar", "Bar"},
      {"Bar/receipt", "Bar/receipt"},
      {"Kitchen Printer", "Kitchen Printer"},
      {"\xD8\xA7\xD9\x84\xD8\xB5\xD9\x86\xD8\xAF\xD9\x88\xD9\x82",
       "\xD8\xA7\xD9\x84\xD8\xB5\xD9\x86\xD8\xAF\xD9\x88\xD9\x82"},
      {"bar", nullptr},
      {"BAR", nullptr},
      {"Bar ", nullptr},
      {" Bar", nullptr},
      {"Kitchen  Printer", nullptr},
      {"kitchen printer", nullptr},
      {"Bar/Receipt", nullptr},
      {"", nullptr},
      {std::string("Bar\0", 4), nullptr},
  };
  for (const auto& r : rows) {
    const auto* q = printing::find_queue(queues, r.name);
    if (r.found) {
      // ASSERT and not EXPECT, since the next line dereferences the pointer.
      ASSERT_NE(q, nullptr) << r.name;
      EXPECT_EQ(q->name, r.found);
    } else {
      EXPECT_EQ(q, nullptr) << '"' << r.name << '"';
    }
  }
  EXPECT_EQ(printing::find_queue({}, "Bar"), nullptr);
}

// The kind picks the prefix: refused gives "raw_refused: ", while spooler and short_write both
// give "spooler: ". A short write drops its own text and reports the counts, so {"Broken pipe", 0,
// 7} becomes "wrote 0 of 7". An empty text still leaves the prefix with its trailing space.
TEST(raw_job_error_text, keeps_the_prefix_first) {
  using kind = raw_failure::kind;
  struct row {
    raw_failure failure;
    std::string want;
  };
  const row rows[] = {
      {{kind::refused, "Unsupported document-format \"application/vnd.cups-raw\"."},
       "raw_refused: Unsupported document-format \"application/vnd.cups-raw\"."},
      {{kind::refused, "Destination \"Bar\" is not accepting jobs."},
       "raw_refused: Destination \"Bar\" is not accepting jobs."},
      {{kind::spooler, "The printer or class does not exist."}, "spooler: The printer or class does not exist."},
      {{kind::spooler, ""}, "spooler: "},
      {{kind::short_write, "Broken pipe", 0, 7}, "spooler: wrote 0 of 7"},
      {{kind::short_write, "", 3, 7}, "spooler: wrote 3 of 7"},
  };
  for (const auto& r : rows) EXPECT_EQ(printing::raw_job_error_text(r.failure), r.want);
}

// Members are built in the order they are declared, and ctx is handed the ones above it, so it has
// to stay last.
struct printers_fixture : ::testing::Test {
  config cfg{};
  shell_state shell{};
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  fake_spooler spooler;
  // The lambda runs at once and sets the spooler after the four required members. It is a plain
  // pointer, which lets a test aim it at another fake or set it to null.
  context ctx = [this] {
    context c{shell, cfg, dialogs, opener};
    c.spooler = &spooler;
    return c;
  }();
};

// One kick lists the queues, matches the name, and sends one job. A failed listing or an unknown
// name stops it before the job; a failed job comes back as the text raw_job_error_text makes. For
// "Bar" with pin5 the fake must hold exactly one job whose fifth byte is 01.
TEST_F(printers_fixture, kick_drawer_answers_each_case) {
  using kind = raw_failure::kind;
  struct row {
    std::string printer;
    std::string pin;
    std::vector<std::string> installed;
    // Makes the listing fail, so the row that sets it expects no job at all.
    std::optional<std::string> list_failure;
    // Makes the job itself fail. The fake still records the attempt, so these rows expect an error
    // text as well as the bytes.
    std::optional<raw_failure> send_failure;
    json want;             // null: success
    const char* sent_hex;  // bytes of the one job sent, or null when none may be sent
  };
  const row rows[] = {
      {"Bar", "pin2", {"Kitchen", "Bar"}, {}, {}, nullptr, "1B 40 1B 70 00 19 FA"},
      {"Bar", "pin5", {"Kitchen", "Bar"}, {}, {}, nullptr, "1B 40 1B 70 01 19 FA"},
      {"Bar/receipt", "pin5", {"Bar", "Bar/receipt"}, {}, {}, nullptr, "1B 40 1B 70 01 19 FA"},
      {"bar", "pin5", {"Kitchen", "Bar"}, {}, {}, "printer_not_found", nullptr},  // names match exactly
      {"Bar ", "pin2", {"Bar"}, {}, {}, "printer_not_found", nullptr},
      {"Bar", "pin2", {}, {}, {}, "printer_not_found", nullptr},
      {"Bar", "pin2", {"Bar"}, "Bad file descriptor", {}, "spooler: Bad file descriptor", nullptr},
      {"Bar",
       "pin2",
       {"Bar"},
       {},
       raw_failure{kind::refused, "Unsupported document-format"},
       "raw_refused: Unsupported document-format",
       "1B 40 1B 70 00 19 FA"},
      {"Bar",
       "pin5",
       {"Bar"},
       {},
       raw_failure{kind::refused, "Destination \"Bar\" is not accepting jobs."},
       "raw_refused: Destination \"Bar\" is not accepting jobs.",
       "1B 40 1B 70 01 19 FA"},
      {"Bar",
       "pin2",
       {"Bar"},
       {},
       raw_failure{kind::spooler, "The printer or class does not exist."},
       "spooler: The printer or class does not exist.",
       "1B 40 1B 70 00 19 FA"},
      {"Bar",
       "pin2",
       {"Bar"},
       {},
       raw_failure{kind::short_write, "Broken pipe", 0, 7},
       "spooler: wrote 0 of 7",
       "1B 40 1B 70 00 19 FA"},
  };
  for (const auto& r : rows) {
    // A new fake for each row, so the job list and the listing count start from zero; with a
    // shared one the exact counts below would fail from the second row on.
    fake_spooler fresh;
    for (const auto& name : r.installed) fresh.queues.push_back(fake_spooler::queue(name));
    fresh.list_failure = r.list_failure;
    fresh.send_failure = r.send_failure;
    // The fake lives for one pass of the loop, so the context has to be pointed at the new one
    // before the command runs.
    ctx.spooler = &fresh;

    auto got = kick_drawer(ctx, {{"printer", r.printer}, {"pin", r.pin}});
    SCOPED_TRACE(r.printer + " " + r.pin);
    if (r.want.is_null()) {
      ASSERT_TRUE(got) << got.error();
      EXPECT_EQ(*got, json(nullptr));
    } else {
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error(), r.want);
    }
    // Checked after failures too: an error answer alone would not show whether a job had gone out.
    auto sent = fresh.sent();
    if (r.sent_hex) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(hex(sent[0].bytes), r.sent_hex);
      EXPECT_EQ(sent[0].queue, r.printer);
      EXPECT_EQ(sent[0].document_name, "Qalamor drawer");
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(fresh.list_calls(), 1);  // one enumeration, never a retry
  }
}

TEST_F(printers_fixture, printer_list_keeps_the_spooler_order_and_the_four_keys) {
  // Neither alphabetical nor default first, so any sorting would show. The empty port of the last
  // queue must come through as "" and not be left out.
  spooler.queues = {fake_spooler::queue("Zebra", "socket://10.0.0.9:9100"),
                    fake_spooler::queue("Bar", "usb://EPSON/TM-T20", true), fake_spooler::queue("A4/duplex", "")};
  auto got = printer_list(ctx, json());
  ASSERT_TRUE(got) << got.error();
  const json want = json::array({
      {{"name", "Zebra"}, {"display_name", "Zebra"}, {"port", "socket://10.0.0.9:9100"}, {"is_default", false}},
      {{"name", "Bar"}, {"display_name", "Bar"}, {"port", "usb://EPSON/TM-T20"}, {"is_default", true}},
      {{"name", "A4/duplex"}, {"display_name", "A4/duplex"}, {"port", ""}, {"is_default", false}},
  });
  EXPECT_EQ(*got, want);  // the driver name stays on the host
  // Keys in the order the UI's type lists them.
  EXPECT_EQ((*got)[0].dump(),
            R"({"name":"Zebra","display_name":"Zebra","port":"socket://10.0.0.9:9100","is_default":false})");
}

// No printers is a success with [], which a caller can loop over; null or an error would need a
// case of its own.
TEST_F(printers_fixture, printer_list_with_no_printers_is_an_empty_array) {
  auto got = printer_list(ctx, json());
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(*got, json::array());
  EXPECT_EQ(got->dump(), "[]");
}

// The fake supplies only "Bad file descriptor"; the prefix is added on the way out, the same one
// kick_drawer uses for a failed listing.
TEST_F(printers_fixture, printer_list_failure_is_the_spooler_text) {
  spooler.list_failure = "Bad file descriptor";
  auto got = printer_list(ctx, json());
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), json("spooler: Bad file descriptor"));
}

// The kick's arguments are valid, so the missing pointer is the only reason left for an error. The
// text names the command that lacked its state.
TEST_F(printers_fixture, without_a_spooler_nothing_is_reached) {
  ctx.spooler = nullptr;
  auto listed = printer_list(ctx, json());
  auto kicked = kick_drawer(ctx, {{"printer", "Bar"}, {"pin", "pin2"}});
  ASSERT_FALSE(listed);
  ASSERT_FALSE(kicked);
  EXPECT_EQ(listed.error(), json("missing_state: printer_list"));
  EXPECT_EQ(kicked.error(), json("missing_state: kick_drawer"));
}

TEST_F(printers_fixture, kick_drawer_refuses_arguments_it_cannot_read) {
  // The queue exists, so a refusal below cannot be blamed on an unknown printer.
  spooler.queues = {fake_spooler::queue("Bar")};
  // In turn: null, an object without keys, an unknown pin, a number as the printer, and a missing
  // pin.
  for (const json& args : {json(), json::object(), json{{"printer", "Bar"}, {"pin", "pin9"}},
                           json{{"printer", 7}, {"pin", "pin2"}}, json{{"printer", "Bar"}}}) {
    auto got = kick_drawer(ctx, args);
    ASSERT_FALSE(got) << args.dump();
    // Only the start of the text is fixed; what follows it may be reworded freely.
    EXPECT_TRUE(got.error().get<std::string>().starts_with("invalid_args: kick_drawer")) << args.dump();
  }
  EXPECT_TRUE(spooler.sent().empty());
}

}  // namespace
