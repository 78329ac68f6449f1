/*
 * Answers questions about X windows by running xprop and xwininfo on the current display and
 * picking numbers, ids and atoms out of their text output with regular expressions. Every public
 * function starts its own tool process, so each answer is read fresh from the server and two calls
 * may see different states. Frame combines ViewableClientArea and FrameExtents, and StackIndex
 * searches the list Stacking returns. Tool failures come back as empty text, which callers turn
 * into nullopt, empty lists or zero sizes.
 */
#include "desktop/XWindowFacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace zelvo::test::desktop {
namespace {

// Waits up to ten seconds; a timeout or crash yields empty text, but a nonzero exit code still
// returns whatever was printed.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Formats the id as hex for the tools' -id option, e.g. 4194305 becomes "0x400001".
QString id(XWindow window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

QString property(XWindow window, const char* name) {
  return run("xprop", {"-id", id(window), "-notype", QString::fromLatin1(name)});
}

// Collects every hex number in order, so callers first cut the text at '#' to keep only the listed
// ids.
std::vector<XWindow> windowIds(const QString& text) {
  std::vector<XWindow> ids;
  static const QRegularExpression hex("0x[0-9a-fA-F]+");
  for (auto it = hex.globalMatch(text); it.hasNext();) ids.push_back(it.next().captured(0).toULongLong(nullptr, 16));
  return ids;
}

// Takes the first "label: number" match, which may be negative, e.g. "Width: 640" gives 640.
std::optional<int> field(const QString& text, const char* label) {
  const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
  const QRegularExpressionMatch m = line.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt();
}

}  // namespace

// Output without '#' means the property is unset or the tool failed, giving an empty stack.
std::vector<XWindow> Stacking() {
  const QString text = run("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
  const int hash = text.indexOf('#');
  return hash < 0 ? std::vector<XWindow>{} : windowIds(text.mid(hash));
}

std::optional<QMargins> FrameExtents(XWindow window) {
  // The property lists left, right, top, bottom while QMargins takes left, top, right, bottom,
  // hence groups 1, 3, 2, 4.
  static const QRegularExpression numbers("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)");
  const QRegularExpressionMatch m = numbers.match(property(window, "_NET_FRAME_EXTENTS"));
  if (!m.hasMatch()) return std::nullopt;
  // Left, right, top, bottom.
  return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

std::optional<XWindow> TransientFor(XWindow window) {
  const QString text = property(window, "WM_TRANSIENT_FOR");
  const int hash = text.indexOf('#');
  if (hash < 0) return std::nullopt;
  const std::vector<XWindow> ids = windowIds(text.mid(hash));
  if (ids.empty()) return std::nullopt;
  return ids.front();
}

std::optional<QRect> ViewableClientArea(XWindow window) {
  const QString text = run("xwininfo", {"-id", id(window)});
  // Windows that are not viewable report no useful position, so they are treated as absent.
  if (!text.contains("IsViewable")) return std::nullopt;
  const auto x = field(text, "Absolute upper-left X"), y = field(text, "Absolute upper-left Y");
  const auto w = field(text, "Width"), h = field(text, "Height");
  if (!x || !y || !w || !h) return std::nullopt;
  return QRect(*x, *y, *w, *h);
}

QString Caption(XWindow window) {
  static const QRegularExpression quoted("=\\s*\"(.*)\"");
  const QRegularExpressionMatch m = quoted.match(property(window, "_NET_WM_NAME"));
  return m.hasMatch() ? m.captured(1) : QString();
}

std::vector<QString> States(XWindow window) {
  std::vector<QString> states;
  static const QRegularExpression atom("_NET_WM_STATE_\\w+");
  for (auto it = atom.globalMatch(property(window, "_NET_WM_STATE")); it.hasNext();) states.push_back(it.next().captured(0));
  return states;
}

std::optional<uint32_t> UserTime(XWindow window) {
  // Qt keeps the time on a window of its own where the window manager reads it there.
  const QString timeWindow = property(window, "_NET_WM_USER_TIME_WINDOW");
  const int hash = timeWindow.indexOf('#');
  // With no time window named, the time is read from the window itself.
  const std::vector<XWindow> ids = hash < 0 ? std::vector<XWindow>{} : windowIds(timeWindow.mid(hash));
  static const QRegularExpression number("=\\s*(\\d+)");
  const QRegularExpressionMatch m = number.match(property(ids.empty() ? window : ids.front(), "_NET_WM_USER_TIME"));
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toUInt();
}

std::optional<XWindow> ActiveWindow() {
  const QString text = run("xprop", {"-root", "-notype", "_NET_ACTIVE_WINDOW"});
  const int hash = text.indexOf('#');
  if (hash < 0) return std::nullopt;
  const std::vector<XWindow> ids = windowIds(text.mid(hash));
  if (ids.empty()) return std::nullopt;
  return ids.front();
}

QRect Screen() {
  const QString text = run("xwininfo", {"-root"});
  // A missing width or height becomes 0, so a failed query gives an empty rectangle rather than
  // none.
  return QRect(0, 0, field(text, "Width").value_or(0), field(text, "Height").value_or(0));
}

// E.g. client (100,50,640,480) with extents left 4, right 4, top 24, bottom 4 gives
// (96,26,648,508).
std::optional<QRect> Frame(XWindow window) {
  const auto client = ViewableClientArea(window);
  const auto extents = FrameExtents(window);
  if (!client || !extents) return std::nullopt;
  return client->marginsAdded(*extents);
}

// Each call reads the whole stacking list again and searches it linearly.
int StackIndex(XWindow window) {
  const std::vector<XWindow> stack = Stacking();
  const auto it = std::find(stack.begin(), stack.end(), window);
  return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
}

}  // namespace zelvo::test::desktop
