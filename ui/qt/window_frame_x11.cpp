#include "ui/qt/window_frame.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace imgorder::ui {

namespace {

// Motif window-manager hints: which functions and decorations to offer.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

xcb_atom_t atom(xcb_connection_t* connection, const char* name, std::uint16_t length) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t result = reply->atom;
  std::free(reply);
  return result;
}

// Window managers that draw a default icon for a window without one (openbox
// does) draw nothing for a transparent one.
QIcon invisibleIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return QIcon(pixmap);
}

}  // namespace

void requestFixedFrame(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Other platforms (offscreen, Wayland) may answer without a connection.
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  window.setWindowIcon(invisibleIcon());

  // Qt offers resizing whenever the caption has a title; say exactly what is meant.
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  const xcb_atom_t hintsAtom = atom(connection, kName, sizeof kName - 1);
  if (hintsAtom == XCB_ATOM_NONE) return;
  const std::array<std::uint32_t, 5> hints = {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
                                              kDecorationBorder | kDecorationTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hintsAtom,
                      hintsAtom, 32, hints.size(), hints.data());
  xcb_flush(connection);
}

}  // namespace imgorder::ui
