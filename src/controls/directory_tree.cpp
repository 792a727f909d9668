/*
 * Shows a folder tree whose levels are listed on background threads and filled in on the GUI
 * thread, along with a cache of small platform icons for files and folders. Expanding a node calls
 * RequestListing, which files the node under a new ticket in FPending and starts a detached
 * thread. That thread posts its listing back through the shared mailbox, and ApplyListing rebuilds
 * the node's children only if the ticket is still pending. SetPath walks toward a folder one level
 * at a time, keeping its state in FWalkNode and FWalkParts, and ContinueSetPath resumes the walk
 * whenever an awaited listing arrives. Forget and AddTopNode drop tickets and walk state for items
 * about to be deleted.
 */
#include "controls/directory_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPixmap>
#include <filesystem>
#include <mutex>
#include <thread>

#include "foundation/letter_case.h"
#include "foundation/paths.h"
#include "foundation/qt/qt_strings.h"

namespace {
// Roles above Qt::UserRole cannot clash with Qt's own item roles. The loaded flag tells
// ContinueSetPath whether a node's children came from a listing. The loop-link flag makes the
// expand handler collapse the node again.
constexpr int kLoadedRole = Qt::UserRole + 1;
constexpr int kLoopLinkRole = Qt::UserRole + 2;
constexpr int kIconSize = 16;
}  // namespace

TSysIconsImageList::TSysIconsImageList(QObject* parent) : QObject(parent) {}

// APP and ICNS files are looked up by their own path on every call and are never cached. Any other
// file uses the cached entry for its upper-cased extension, so "a.txt" and "B.TXT" share one
// lookup.
int32_t TSysIconsImageList::GetIndexForFile(const std::string& fileName) {
  std::string ext = UTF8UpperCase(ExtractFileExtWithoutExtensionSeparator(fileName));
  if (ext == "APP" || ext == "ICNS") return GetIndex(fileName, sitByFile);
  return GetIndex(ext, sitByExtension);
}

int32_t TSysIconsImageList::GetIndexForFolder(const std::string& folder) {
  std::string up = UTF8UpperCase(folder);
  // A folder whose name ends in ".app", in any case, is looked up by path on every call. All other
  // folders share one icon, fetched on first use. If that fetch fails, FolderIconIndex stays -1
  // and the next call asks again.
  if (up.size() >= 4 && up.compare(up.size() - 4, 4, ".APP") == 0) return GetIndex(folder, sitByFile);
  if (FolderIconIndex == -1) FolderIconIndex = GetIndex(folder, sitFolder);
  return FolderIconIndex;
}

// Reads the cache without asking the platform and expects an upper-cased key. It returns -1 both
// for an extension never asked about and for one remembered as having no icon.
int32_t TSysIconsImageList::ContainsIndexForExt(const std::string& upperExt) const {
  return FCache.GetValue(upperExt, -1);
}

// Only sitByExtension lookups read or fill FCache. FRequests counts every call that reaches the
// icon provider. Indices are positions in FIcons, which only grows, so an index stays valid once
// it has been returned.
int32_t TSysIconsImageList::GetIndex(const std::string& name, TSysIconImageType kind) {
  // An extension the platform has no icon for is remembered as well (-1):
  // asking again costs file-system calls for every file of a folder added.
  if (kind == sitByExtension) {
    int32_t cached = -1;
    if (FCache.GetValueIfKeyExists(name, cached)) return cached;
  }
  ++FRequests;
  QIcon icon;
  switch (kind) {
    case sitByExtension:
    case sitByFileExtension:
      // A made-up name such as "file.txt", built from "TXT", lets the provider choose an icon by
      // type without the file existing.
      icon = FProvider.icon(QFileInfo(QStringLiteral("file.") + ToQString(name).toLower()));
      break;
    case sitByFile: icon = FProvider.icon(QFileInfo(ToQString(name))); break;
    case sitFolder: icon = FProvider.icon(QAbstractFileIconProvider::Folder); break;
  }
  if (icon.isNull() || icon.pixmap(kIconSize, kIconSize).isNull()) {
    if (kind == sitByExtension) FCache.AddOrUpdate(name, -1);
    return -1;
  }
  // The icon is stored as its rendered 16x16 pixmap, so every entry has the same size.
  FIcons.push_back(QIcon(icon.pixmap(kIconSize, kIconSize)));
  auto index = static_cast<int32_t>(FIcons.size()) - 1;
  if (kind == sitByExtension) FCache.AddOrUpdate(name, index);
  return index;
}

QIcon TSysIconsImageList::Icon(int32_t index) const {
  // An out-of-range index, -1 included, gives a null icon, so the result of a failed lookup can be
  // passed straight in.
  if (index < 0 || index >= Count()) return {};
  return FIcons[static_cast<size_t>(index)];
}

// Shared with the listing threads: once the tree is gone they deliver
// nothing. A posted delivery that is still queued when the tree dies is
// dropped by Qt together with the tree.
struct TDirTreeView::TMailbox {
  // Guards Receiver. A thread that sees a non-null Receiver while holding the lock can post to the
  // tree, because the destructor cannot clear it until the lock is released.
  std::mutex Lock;
  TDirTreeView* Receiver = nullptr;
};

TDirTreeView::TDirTreeView(QWidget* parent)
    : QTreeWidget(parent), FIcons(new TSysIconsImageList(this)), FMailbox(std::make_shared<TMailbox>()) {
  FMailbox->Receiver = this;
  setHeaderHidden(true);
  setColumnCount(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(kIconSize, kIconSize));
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // While FLoadingChildren is set, an expansion starts no listing.
    if (FLoadingChildren) return;
    // A link back into its own ancestors is never entered.
    if (item->data(0, kLoopLinkRole).toBool()) {
      FLoadingChildren = true;
      collapseItem(item);
      FLoadingChildren = false;
      return;
    }
    // Every expansion lists again, even for a node already loaded, so a folder that is reopened
    // shows its current contents.
    RequestListing(item);
  });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (OnSelectionChanged) OnSelectionChanged(this);
  });
}

TDirTreeView::~TDirTreeView() {
  // Once Receiver is cleared, threads still running finish their listing and discard it.
  std::lock_guard<std::mutex> guard(FMailbox->Lock);
  FMailbox->Receiver = nullptr;
}

void TDirTreeView::SetMultiSelect(bool value) {
  setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* TDirTreeView::AddTopNode(const std::string& text) {
  // The walk and the pending tickets are dropped before clear() deletes every item, so no later
  // listing or walk step can reach a deleted node.
  FWalkNode = nullptr;
  FWalkParts.clear();
  FPending.clear();
  clear();
  auto* top = new QTreeWidgetItem(this, QStringList(ToQString(text)));
  // The top node always shows an indicator, and expanding it starts the listing of the root.
  top->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  if (FShowFileIcons) top->setIcon(0, FIcons->Icon(FIcons->GetIndexForFolder(GetRootPath())));
  expandItem(top);
  return top;
}

void TDirTreeView::LoadBaseDirs() {
  // With FRoot empty, GetRootPath falls back to GetBasePath.
  FRoot.clear();
  AddTopNode("/");
}

void TDirTreeView::SetRoot(const std::string& text) {
  // The same text on a tree that is already built does nothing, which keeps the expanded and
  // selected nodes.
  if (text == FRoot && topLevelItemCount() > 0) return;
  std::string root = text.empty() ? "/" : text;
  // FRoot is stored as an absolute path, for example "docs" with the current folder "/home/u"
  // becomes "/home/u/docs". The top node shows the text as it was given.
  FRoot = FromQString(QFileInfo(ToQString(root)).absoluteFilePath());
  AddTopNode(text.empty() ? "/" : text);
}

// The result always ends in a delimiter, so GetPathFromNode can append a child name to it
// directly.
std::string TDirTreeView::GetRootPath() const { return WithTrailingDelimiter(FRoot.empty() ? GetBasePath() : FRoot); }

// Names are joined upward with "/" and the root path is put in front. With root "/data/", node "b"
// under "a" under the top node gives "/data/a/b".
std::string TDirTreeView::GetPathFromNode(const QTreeWidgetItem* node) const {
  if (node == nullptr) return "";
  if (node->parent() == nullptr) return GetRootPath();
  std::string path = FromQString(node->text(0));
  for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent()) {
    if (p->parent() == nullptr) {
      path = GetRootPath() + path;
    } else {
      path = FromQString(p->text(0)) + "/" + path;
    }
  }
  return path;
}

std::string TDirTreeView::GetPath() const {
  QList<QTreeWidgetItem*> items = selectedItems();
  return items.isEmpty() ? std::string() : GetPathFromNode(items.first());
}

TStrArray TDirTreeView::GetSelectedPaths() const {
  TStrArray paths;
  // Paths come in tree order; the result is empty when nothing is selected.
  for (QTreeWidgetItemIterator it(const_cast<TDirTreeView*>(this), QTreeWidgetItemIterator::Selected); *it; ++it)
    paths.push_back(GetPathFromNode(*it));
  return paths;
}

void TDirTreeView::SetShowFileIcons(bool value) {
  FShowFileIcons = value;
  // A size of zero hides the icons already set. FShowFileIcons only decides whether items added
  // later get icons.
  setIconSize(value ? QSize(kIconSize, kIconSize) : QSize(0, 0));
}

void TDirTreeView::RequestListing(QTreeWidgetItem* node) {
  // Each request gets its own ticket. If a node is expanded twice before its listing arrives, it
  // has two tickets, and both listings are applied.
  uint64_t ticket = FNextTicket++;
  FPending[ticket] = node;
  // The path is read on the GUI thread; the worker receives only the string and the ticket.
  std::string path = GetPathFromNode(node);
  std::shared_ptr<TMailbox> mailbox = FMailbox;
  std::thread([mailbox, ticket, path] {
    TDirTreeListing listing = ListDirTreeLevel(path);
    std::lock_guard<std::mutex> guard(mailbox->Lock);
    TDirTreeView* tree = mailbox->Receiver;
    if (tree == nullptr) return;
    // A queued call runs ApplyListing on the tree's own thread. Posting while holding the lock
    // ensures the tree is alive at that moment.
    QMetaObject::invokeMethod(
        tree, [tree, ticket, listing] { tree->ApplyListing(ticket, listing); }, Qt::QueuedConnection);
  }).detach();
}

void TDirTreeView::Forget(QTreeWidgetItem* node) {
  // Children are handled first, so tickets and walk state for the whole subtree are gone before
  // the items are deleted. Every ticket for this node is erased, not only the first.
  for (int i = 0; i < node->childCount(); ++i) Forget(node->child(i));
  for (auto it = FPending.begin(); it != FPending.end();) {
    if (it->second == node) {
      it = FPending.erase(it);
    } else {
      ++it;
    }
  }
  if (FWalkNode == node) {
    FWalkNode = nullptr;
    FWalkParts.clear();
  }
}

void TDirTreeView::DeleteChildren(QTreeWidgetItem* node) {
  while (node->childCount() > 0) {
    // Deleting a child removes it from its parent, so index 0 always holds the next child.
    QTreeWidgetItem* child = node->child(0);
    Forget(child);
    delete child;
  }
}

void TDirTreeView::ApplyListing(uint64_t ticket, const TDirTreeListing& listing) {
  auto it = FPending.find(ticket);
  // An unknown ticket means the node was deleted or the tree was reset, and the listing is
  // dropped.
  if (it == FPending.end()) return;
  QTreeWidgetItem* node = it->second;
  FPending.erase(it);
  FLoadingChildren = true;
  DeleteChildren(node);
  for (const auto& entry : listing.Entries) {
    auto* child = new QTreeWidgetItem(node, QStringList(ToQString(entry.Name)));
    child->setChildIndicatorPolicy(entry.HasSubDirs ? QTreeWidgetItem::ShowIndicator
                                                    : QTreeWidgetItem::DontShowIndicator);
    child->setData(0, kLoopLinkRole, entry.LoopLink);
    if (FShowFileIcons) child->setIcon(0, FIcons->Icon(FIcons->GetIndexForFolder(entry.Path)));
  }
  node->setData(0, kLoadedRole, true);
  // An empty folder loses its expand indicator and is collapsed, so it is not shown as openable.
  if (listing.Entries.empty()) {
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    collapseItem(node);
  }
  FLoadingChildren = false;
  // If SetPath was waiting on this node, the walk resumes now that its children exist.
  if (FWalkNode == node) ContinueSetPath();
}

QTreeWidgetItem* TDirTreeView::FindChild(QTreeWidgetItem* parent, const std::string& name) const {
  // Matching ignores case and returns the first match, so "Docs" finds "docs".
  std::string want = UTF8LowerCase(name);
  for (int i = 0; i < parent->childCount(); ++i)
    if (UTF8LowerCase(FromQString(parent->child(i)->text(0))) == want) return parent->child(i);
  return nullptr;
}

void TDirTreeView::SetPath(const std::string& path) {
  std::error_code ec;
  std::string absolute = path;
  if (absolute.empty()) return;
  // A relative path is tried under the root first and then under the current folder. With root
  // "/data/", "a/b" becomes "/data/a/b" when that folder exists.
  if (absolute[0] != '/') {
    std::string underRoot = GetRootPath() + absolute;
    absolute = std::filesystem::is_directory(underRoot, ec)
                   ? underRoot
                   : FromQString(QDir::current().absoluteFilePath(ToQString(path)));
  }
  if (!std::filesystem::is_directory(absolute, ec)) return;
  TStrArray parts;
  // Nothing happens when DirTreePathParts fails; an empty list means the path is the root itself.
  if (!DirTreePathParts(GetRootPath(), absolute, parts)) return;
  QTreeWidgetItem* top = topLevelItem(0);
  if (top == nullptr) return;
  if (parts.empty()) {
    expandItem(top);
    setCurrentItem(top);
    FWalkNode = nullptr;
    return;
  }
  FWalkNode = top;
  FWalkParts = parts;
  ContinueSetPath();
}

// Each pass goes down one level. The method returns whenever it has to wait for a listing, and
// ApplyListing calls it again once that node is loaded.
void TDirTreeView::ContinueSetPath() {
  while (FWalkNode != nullptr && !FWalkParts.empty()) {
    QTreeWidgetItem* node = FWalkNode;
    bool waiting = false;
    for (const auto& [ticket, item] : FPending)
      if (item == node) waiting = true;
    if (waiting) return;
    if (!node->data(0, kLoadedRole).toBool()) {
      // Expanding a node that is already expanded signals nothing, so that case has to request the
      // listing directly. Expanding a collapsed node starts the listing through the expand
      // handler.
      if (node->isExpanded()) {
        RequestListing(node);
      } else {
        expandItem(node);
      }
      return;
    }
    QTreeWidgetItem* child = FindChild(node, FWalkParts.front());
    // A name not found among the children ends the walk.
    if (child == nullptr) break;
    FWalkParts.erase(FWalkParts.begin());
    if (FWalkParts.empty()) {
      FWalkNode = nullptr;
      expandItem(child);
      setCurrentItem(child);
      return;
    }
    FWalkNode = child;
    if (!child->isExpanded()) {
      expandItem(child);
      return;
    }
  }
  // Reached when a name is missing; the walk state is cleared.
  FWalkNode = nullptr;
  FWalkParts.clear();
}
