/*
 * Edits which customizable columns of a file list view are shown, with one checkable row per
 * column. SetColumns fills FRows from the view's column infos. The window is built only on the
 * first ShowModal, so rows set earlier wait in FRows until BuildWindow copies them into the list.
 * GetResult reads the list when it exists: each item's ID is its column info index, its check mark
 * is the visibility, and the order is the list's order. Without a list it returns FRows unchanged.
 * Reset goes through the same SetColumns path, using the view's initial layout.
 */
#include "filelist/qt/file_list_columns_dialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/dialogs.h"
#include "controls/list_view.h"
#include "filelist/qt/file_list_view.h"
#include "foundation/qt/qt_strings.h"

namespace {

constexpr int kColumnsDialogButtonWidth = 75;
constexpr int kColumnWidth = 190;

}  // namespace

TFileListViewColumnsDialog::TFileListViewColumnsDialog(TFileListView* AFileListView) : FFileListView(AFileListView) {}

// FForm is made with no parent, so this object owns it; deleting it also deletes the list, buttons
// and layouts parented to it.
TFileListViewColumnsDialog::~TFileListViewColumnsDialog() { delete FForm; }

int32_t TFileListViewColumnsDialog::AddColumn(int32_t AColumnInfoIndex, TFileListViewColumnType AColumnType,
                                              bool AVisible, const std::string& ACaption,
                                              const std::string& ACategory) {
  FRows.push_back({AColumnInfoIndex, AColumnType, ACaption, ACategory, AVisible});
  // The new row's position, e.g. 0 for the first row added after a clear.
  return static_cast<int32_t>(FRows.size()) - 1;
}

void TFileListViewColumnsDialog::SetColumns(const TFileListViewColumnVisInfoArray& AList) {
  FRows.clear();
  for (const TFileListViewColumnVisInfoRec& rec : AList) {
    // Entries whose index falls outside the view's ColumnInfos are dropped, so the rows keep
    // AList's order minus those entries.
    if (rec.ColumnInfoIndex < 0 || static_cast<size_t>(rec.ColumnInfoIndex) >= FFileListView->ColumnInfos.size()) {
      continue;
    }
    const TFileListViewColumnInfo& d = FFileListView->ColumnInfos[static_cast<size_t>(rec.ColumnInfoIndex)];
    // Caption and type come from the view's column info; only the visibility comes from the
    // incoming record.
    AddColumn(rec.ColumnInfoIndex, d.ColumnType, rec.Visible, d.Caption, FFileListView->ColumnTypeToStr(d.ColumnType));
  }
  // Before BuildWindow has run this does nothing, because FList is still null; BuildWindow calls
  // it again once the list exists.
  CreateListViewItems();
}

void TFileListViewColumnsDialog::CreateListViewItems() {
  if (FList == nullptr) return;
  FList->BeginUpdate();
  // The old items are removed first so that a reset refills the list instead of appending a second
  // copy of every row.
  FList->RemoveAllWithoutDeletionDoneNotification();
  for (const TFileListViewColumnsDialogColInfoRec& row : FRows) {
    FList->AddItem(row.Visible, row.ColumnInfoIndex, row.Caption, row.Category);
  }
  FList->EndUpdate();
}

void TFileListViewColumnsDialog::GetResult(TFileListViewColumnVisInfoArray& AList) const {
  AList.clear();
  if (FList == nullptr) {
    for (const TFileListViewColumnsDialogColInfoRec& row : FRows) AList.push_back({row.ColumnInfoIndex, row.Visible});
    return;
  }
  const TVirtualListViewItems& items = FList->VirtualItems;
  // IDs are the ColumnInfoIndex values given to AddItem, so a reordered list yields the same
  // indices in the new order.
  for (size_t i = 0; i < items.size(); ++i) AList.push_back({items.ID(i), items.Checked(i)});
}

void TFileListViewColumnsDialog::ProcResetButtonClick() {
  TFileListViewColumnVisInfoArray list;
  // Reset takes the view's initial visibility info, not the state the dialog opened with.
  FFileListView->GetColumnCustomizableVisInfoInitial(list);
  SetColumns(list);
}

int32_t TFileListViewColumnsDialog::ShowModal() {
  // The window is built once and reused by later calls on the same object.
  if (!FForm) BuildWindow();
  FOk->setFocus(Qt::OtherFocusReason);
  // Closing by the title bar rejects the dialog, so it counts as cancel.
  return FForm->exec() == QDialog::Accepted ? kModalResultOK : kModalResultCancel;
}

void TFileListViewColumnsDialog::BuildWindow() {
  auto* form = new QDialog(nullptr);
  FForm = form;
  form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setLayoutDirection(BidiMode);
  form->setWindowTitle(ToQString(StrColumns));
  form->resize(430, 480);
  form->setMinimumSize(350, 350);
  auto* root = new QVBoxLayout(form);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* client = new QWidget(form);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(10, 10, 10, 0);
  FList = new TVirtualListView(client);
  FList->SetCheckboxes(true);
  FList->CheckboxViaRow = false;
  FList->AddColumn(vlvColCustomStr, 0, StrColumn, kColumnWidth, 0, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  FList->AddColumn(vlvColCustomStr, 1, StrCategory, kColumnWidth, 1, taLeftJustify, vlvEditNone, vlvFormatDefault, {});
  clientLayout->addWidget(FList);
  root->addWidget(client, 1);

  // Cancel and OK at the left, Reset at the right; mirrored with the window.
  auto* bar = new QWidget(form);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 10, 10, 10);
  barLayout->setSpacing(0);
  FCancel = new QPushButton(ToQStringAsWritten(StrCancel), bar);
  FOk = new QPushButton(ToQStringAsWritten(StrOk), bar);
  FReset = new QPushButton(ToQStringAsWritten(StrReset), bar);
  FReset->setToolTip(ToQString(StrResetToDefault));
  for (QPushButton* button : {FCancel, FOk, FReset}) button->setMinimumWidth(kColumnsDialogButtonWidth);
  barLayout->addWidget(FCancel);
  barLayout->addSpacing(16);
  barLayout->addWidget(FOk);
  barLayout->addStretch(1);
  barLayout->addWidget(FReset);
  FOk->setDefault(true);
  root->addWidget(bar);
  QObject::connect(FOk, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(FCancel, &QPushButton::clicked, form, &QDialog::reject);
  // Reset does not close the dialog; it refills the list in place and leaves OK or Cancel to
  // decide.
  QObject::connect(FReset, &QPushButton::clicked, form, [this] { ProcResetButtonClick(); });

  CreateListViewItems();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the form on the primary screen's available area; with no primary screen Qt's own
    // placement stays.
    form->move(screen->availableGeometry().center() - form->rect().center());
  }
}
