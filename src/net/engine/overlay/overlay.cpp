/*
 * Keeps track of which debug page is open and draws it over the game view. read_keys turns key
 * presses into `dbgstate`, `dbgpage` and `choice`; nexo_debugoverlay then draws from those, taking
 * the words of the page from text_of and handing them to draw_page. `choice` goes by reference
 * into the page builders, which also read keys, so a player or instance can be picked while its
 * page is being drawn. Switching pages by key clears the choice.
 */
#include "net/engine/overlay/overlay.h"

#include <array>

#include "catalog/fonts.h"
#include "net/engine/nexo.h"
#include "net/engine/overlay/pages.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// The smallest, so that the list of pages fits the view.
constexpr Font kFont = font2;
constexpr double kMargin = 20;
constexpr double kWarningTop = 50;
constexpr double kHeaderPadding = 5;
constexpr double kRowsGap = 10;
constexpr double kDimming = 0.4;

// The same key opens the MAPS AND LISTS page in read_keys, so one press can do both while the name
// is a default one.
constexpr Key kExplainKey{121};  // F10
constexpr std::string_view kDefaultNamePrefix = "kelvo_engine_";
constexpr std::string_view kDefaultNameWarning =
    "Warning! \r\n"
    "You are using the default gamename string! \r\n"
    "If you are testing the demo project or simply play arround with the engine, ignore this.\r\n"
    "Otherwise, when making your game, you need to change 'self.gamename' in 'nexo_config'.\r\n"
    "This string is used to identify your game. It is meant to make sure different\r\n"
    "games can't connect to each other. If incompatible games would try to connect\r\n"
    "to each other that would result in data corruption and crashes.\r\n"
    "Also change this string when releasing a new version of your game, that is incompatible\r\n"
    "with old versions of your game.";

struct PageEntry {
  OverlayPage page;
  std::string_view text;
};
// Drawn in this order. The key names in the texts are written by hand and have to agree with the
// codes in OverlayPage.
constexpr auto kPageList = std::to_array<PageEntry>({
    {OverlayPage::all_instances, "ALL INSTANCES (F1) "},
    {OverlayPage::visible_instances, "VISIBLE INSTANCES (F2) "},
    {OverlayPage::players, "PLAYERS (F3) "},
    {OverlayPage::invisible_instances, "INVISIBLE INSTANCES (F4) "},
    {OverlayPage::cached_instances, "INSTANCES IN CACHE (F5) "},
    {OverlayPage::global_sync, "GLOBAL SYNC (F6) "},
    {OverlayPage::chat, "CHAT API CHANNELS (F7) "},
    {OverlayPage::packets_sent, "SIGNED PACKETS SENT (F8) "},
    {OverlayPage::packets_waiting, "SIGNED PACKETS INBOX (F9) "},
    {OverlayPage::maps_and_lists, "MAPS AND LISTS (F10) "},
    {OverlayPage::disconnect, "DISCONNECT (F11) "},
    {OverlayPage::collapsed, "TOGGLE Kelvo CORE OVERLAY (F12) "},
});

// `top` is measured from the top of the view. The backing rectangle is one line high, so the text
// must not contain a line break.
void draw_notice(Canvas& canvas, const View& view, double top, std::string_view text, Colour colour) {
  const double right = view.x + view.width - kMargin;
  const double y = view.y + top;
  canvas.rectangle({right - text_width(kFont, text), y, right, y + kFont.line_height}, {kBlack});
  canvas.text(right, y, text, {.font = kFont, .colour = colour, .halign = Horizontal::right});
}

void warn_of_default_name(Nexo& nexo, Canvas& canvas) {
  if (!nexo.settings.gamename.starts_with(kDefaultNamePrefix)) return;
  draw_notice(canvas, nexo.game.view(), kWarningTop, "WARNING! (SHOW: F10)", kYellow);
  if (nexo.game.input().keyboard().pressed(kExplainKey))
    nexo_error_message_handler(nexo.game, kDefaultNameWarning);
}

void nexo_doMain(Nexo& nexo, Canvas& canvas, OverlayPage shown) {
  const View& view = nexo.game.view();
  double y = view.y + kMargin;
  const auto draw_entry = [&](std::string_view line, Colour colour) {
    const std::string text = fmt::format("{}\n{}", line, kDoubleRule);
    canvas.text(view.x + view.width - kMargin, y, text,
                {.font = kFont, .colour = colour, .halign = Horizontal::right});
    // The height includes the rule beneath the entry, so the next one starts below both.
    y += text_height(kFont, text);
  };
  draw_entry(nexo.isServer ? "MODE: SERVER" : "MODE: CLIENT", kWhite);
  for (const auto& [page, text] : kPageList) {
    // DISCONNECT is left out on a host, where nexo_debugoverlay would not act on it either. While
    // the main page is open no entry is red, as the list does not contain it.
    if (page != OverlayPage::disconnect || !nexo.isServer) draw_entry(text, page == shown ? kRed : kWhite);
  }
}

PageText text_of(OverlayPage page, Nexo& nexo, OverlayChoice& choice) {
  const auto table = [&](std::string title, InstanceKind kind) {
    return nexo_doDrawInstanceTable(nexo, choice, std::move(title), kind);
  };
  switch (page) {
    case OverlayPage::main:
      return {.title =
                  "Kelvo CORE\nDEBUG OVERLAY\n========\nWelcome to the debug overlay.\n"
                  "To disable it, set self.debugoverlay to false\nin nexo_config."};
    case OverlayPage::all_instances: return table("ALL INSTANCES", InstanceKind::all);
    case OverlayPage::visible_instances: return table("VISIBLE INSTANCES", InstanceKind::visible);
    case OverlayPage::invisible_instances: return table("INVISIBLE INSTANCES", InstanceKind::invisible);
    case OverlayPage::cached_instances:
      return table("INSTANCES IN CACHE\n(The server stores client instances in other rooms in cache)",
                   InstanceKind::cached);
    case OverlayPage::players: return nexo_doPlayers(nexo, choice);
    case OverlayPage::global_sync: return nexo_doGlobalSync(nexo);
    case OverlayPage::chat: return nexo_doChat(nexo);
    case OverlayPage::packets_sent: return nexo_doSignedPacketsSent(nexo);
    case OverlayPage::packets_waiting: return nexo_doSignedPacketsInbox(nexo);
    case OverlayPage::maps_and_lists: return nexo_doMapsAndLists(nexo);
    // On a host F11 ends here, since the disconnect page has no text of its own.
    default: return {.title = "NOT YET IMPLMENETED"};
  }
}

// A cache of packets runs to thousands of lines, of which only those in the view are drawn.
void draw_rows(Canvas& canvas, const View& view, std::string_view rows, double y) {
  // `y` may start far above the view. Lines up there are stepped over undrawn, and the loop ends
  // at the first line below the bottom edge.
  for (; !rows.empty() && y < view.y + view.height; y += kFont.line_height) {
    const std::string_view line = rows.substr(0, rows.find('\n'));
    if (y + kFont.line_height > view.y) canvas.text(view.x + kMargin, y, line, {kFont});
    // The newline goes with its line; min() covers a last line without one.
    rows.remove_prefix(std::min(line.size() + 1, rows.size()));
  }
}

void draw_page(Canvas& canvas, const View& view, const PageText& page, int number) {
  std::string header = page.title;
  if (page.paged) {
    header += fmt::format("\n{0}\nScroll up: PAGE UP - Scroll down: PAGE DOWN - Page {1}\n{0}", kDoubleRule,
                          number + 1);
  }
  const double header_bottom = view.y + kMargin + text_height(kFont, header);
  const double rows_top = header_bottom + kRowsGap;
  // One page is the height between the header and the bottom of the view. With rows from 100 to
  // 600, page index 1 shifts them up by 500, so the line that would have stood at 600 now stands
  // at 100.
  const double scrolled = page.paged ? number * (view.y + view.height - rows_top) : 0;

  for (const PageText::Label& label : page.labels) {
    canvas.text(label.at.x, label.at.y, label.text, {kFont, label.colour});
  }
  draw_rows(canvas, view, page.rows, rows_top - scrolled);
  // The header comes after the rows, so its black box covers those that have scrolled up behind
  // it.
  const double header_right = view.x + kMargin + text_width(kFont, header) + kMargin;
  canvas.rectangle({view.x, view.y, header_right, header_bottom + kHeaderPadding}, {kBlack});
  canvas.text(view.x + kMargin, view.y + kMargin, header, {kFont});
}

}  // namespace

void Overlay::read_keys(const Keyboard& keys) {
  for (const PageEntry& entry : kPageList) {
    if (!keys.pressed(static_cast<Key>(entry.page))) continue;
    // The key of the open page leads back to the main page. F12 pressed twice on the players page
    // thus collapses the overlay and then opens the main page.
    dbgstate = dbgstate == entry.page ? OverlayPage::main : entry.page;
    dbgpage = 0;
    choice = {};
  }
  if (keys.pressed(Key::page_up)) --dbgpage;
  if (keys.pressed(Key::page_down)) ++dbgpage;
}

void Overlay::nexo_debugoverlay(Nexo& nexo, Canvas& canvas) {
  if (!nexo.started) return;
  // Comes before the check of `debugoverlay`, so the warning also shows with the overlay switched
  // off.
  warn_of_default_name(nexo, canvas);
  if (!nexo.settings.debugoverlay) return;

  const View& view = nexo.game.view();
  if (dbgstate == OverlayPage::collapsed) {
    draw_notice(canvas, view, kMargin, "TOGGLE Kelvo CORE OVERLAY (F12)", kWhite);
  } else if (dbgstate == OverlayPage::disconnect && !nexo.isServer) {
    // Collapsed first, so the disconnect is asked for once and not again at the next drawing.
    dbgstate = OverlayPage::collapsed;
    nexo.nexo_clientDisconnect();
  } else {
    canvas.fill({kBlack, kDimming});
    nexo_doMain(nexo, canvas, dbgstate);
    draw_page(canvas, view, text_of(dbgstate, nexo, choice), dbgpage);
  }
}

}  // namespace corvaleth
