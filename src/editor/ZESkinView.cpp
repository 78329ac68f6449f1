/*
 * Lets the user choose a skin from settings_. At each show, the dialog lists the skins with their
 * big icons, selects the current one, and centres itself on the primary screen. Each list item
 * carries its index into skins_, which OkClick uses to find the chosen skin's name for ChooseSkin.
 * An EZelvoError from ChooseSkin is shown only after the dialog has closed.
 */
#include "editor/ZESkinView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/core/ZESkinPictures.h"
#include "platform/core/Errors.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Text.h"

namespace zelvo {

ZESkinView::ZESkinView(ZESkinSettings& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      list_(new QListWidget(this)),
      text_(new QPlainTextEdit(this)),
      ok_(new QPushButton(QString::fromUtf8("OK(&O)"), this)),
      cancel_(new QPushButton(QString::fromUtf8("キャンセル(&C)"), this)) {
  setObjectName("ZESkinView");
  setWindowTitle(QString::fromUtf8("外観の設定"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  list_->setMovement(QListView::Static);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  text_->setReadOnly(true);

  auto* panes = new QHBoxLayout;
  panes->addWidget(list_);
  panes->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The settings are loaded when the dialog is made, before any show lists the skins.
  settings_.LoadAtStartup();
}

void ZESkinView::ListSkins() {
  list_->clear();
  skins_ = settings_.ListSkins();
  for (size_t i = 0; i < skins_.size(); ++i) {
    const ZESkinEntry& skin = skins_[i];
    QIcon icon;
    for (const QImage& picture : ZESkinPictures::LoadIconFile(skin.bigIcon))
      icon.addPixmap(QPixmap::fromImage(picture));
    auto* item = new QListWidgetItem(icon, Text::fromCp932(skin.name), list_);
    // skins_ is replaced on each listing along with the items, so an item's stored index always
    // points into the current skins_.
    item->setData(Qt::UserRole, static_cast<int>(i));
    // Selects the current skin, so OK with no change keeps the same choice.
    if (skin.current) list_->setCurrentItem(item);
  }
}

void ZESkinView::showEvent(QShowEvent* event) {
  // Rebuilt at every show, so the list reflects the skins as they are now.
  ListSkins();
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred after the base showEvent, using the frame's geometry. A 400 x 300 frame on an
    // available area centred at (960, 520) moves to (760, 370), give or take QRect's centre
    // rounding.
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
}

void ZESkinView::OkClick() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  const size_t index = static_cast<size_t>(selected.front()->data(Qt::UserRole).toInt());
  // Drops an index outside skins_.
  if (index >= skins_.size()) return;
  std::string failure;
  try {
    settings_.ChooseSkin(skins_[index].name);
  } catch (const EZelvoError& e) {
    failure = e.what();  // the skin is in use, but will not come back at the next start
  }
  // The dialog is accepted even when ChooseSkin fails; the error appears afterwards, titled with
  // the dialog's title.
  accept();
  if (!failure.empty()) ShowMessage(failure, windowTitle().toStdString(), MessageKind::Error);
}

}  // namespace zelvo
