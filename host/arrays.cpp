#include "host/arrays.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "host/container.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/text.h"

QZ_Matrix::QZ_Matrix(const char* kinds)
    : QZ_Type(tekmo::ValueKind::None), m_kinds(kinds), m_sets(m_kinds.size(), nullptr) {}

namespace {
int parkingScopes = 0;
std::vector<QZ_Matrix*>& arraysWithParked() {
  static std::vector<QZ_Matrix*> arrays;
  return arrays;
}
}  // namespace

QZ_Matrix::ParkVanished::ParkVanished() { ++parkingScopes; }

QZ_Matrix::ParkVanished::~ParkVanished() {
  if (--parkingScopes > 0) return;
  // Deleting an element can change other sets and park nothing more (no scope is open now).
  auto arrays = std::move(arraysWithParked());
  arraysWithParked().clear();
  for (QZ_Matrix* array : arrays) array->deleteParked();
}

void QZ_Matrix::deleteParked() {
  auto parked = std::move(m_parked);
  m_parked.clear();
  for (auto& [key, entry] : parked) {
    m_byKey.emplace(key, std::move(entry));
    m_indexStale = true;
    deleteElement(key);
  }
}

QZ_Matrix::~QZ_Matrix() {
  if (!m_parked.empty()) std::erase(arraysWithParked(), this);
  deleteParked();
  for (QZ_Set* s : m_sets)
    if (s) s->RemoveObserver(this);
  const auto order = std::move(m_order);
  m_order.clear();
  for (auto it = order.rbegin(); it != order.rend(); ++it) deleteElement(*it);
  while (!m_byKey.empty()) deleteElement(m_byKey.begin()->first);
}

int QZ_Matrix::NewElements() { return resync(); }

void QZ_Matrix::CreateMissingArrayElement(const char*) { resync(); }

// ---- dimensions ---------------------------------------------------------------------------------

void QZ_Matrix::setDim(std::initializer_list<QZ_Set*> sets) {
  std::vector<QZ_Set*> wanted(sets);
  tekmo::Event e;
  e.kind = tekmo::EventKind::SetDim;
  e.object = this;
  e.name = DisplayName();
  e.number = static_cast<int64_t>(wanted.size());
  if (m_described.size() < wanted.size()) m_described.resize(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    Described& d = m_described[i];
    if (d.set != wanted[i] || d.version != wanted[i]->ContentVersion() ||
        d.name != wanted[i]->PropertyName()) {
      d.set = wanted[i];
      d.version = wanted[i]->ContentVersion();
      d.name = wanted[i]->PropertyName();
      d.text = wanted[i]->DisplayName() + " " + wanted[i]->fv().Describe();
    }
    if (i) e.detail += "; ";
    e.detail += d.text;
  }
  tekmo::recorder().record(std::move(e));

  for (size_t i = 0; i < wanted.size() && i < m_kinds.size(); ++i) {
    const bool integers = wanted[i]->Kind() == tekmo::ValueKind::IntegerSet;
    if (integers != (m_kinds[i] == 'I'))
      tekmo::recorder().error("SetDim", DisplayName() + ": dimension " + std::to_string(i + 1) + " takes " +
                                            (m_kinds[i] == 'I' ? "integers" : "strings") + " but " +
                                            wanted[i]->DisplayName() + " holds " +
                                            (integers ? "integers" : "strings"));
  }
  for (QZ_Set* old : m_sets)
    if (old && std::find(wanted.begin(), wanted.end(), old) == wanted.end()) old->RemoveObserver(this);
  for (QZ_Set* s : wanted) s->AddObserver(this);
  m_sets = std::move(wanted);
  resync();
}

void QZ_Matrix::SetChanged(QZ_Set&) { resync(); }

void QZ_Matrix::SetDestroyed(QZ_Set& set) {
  // An index set that is gone leaves its dimension without values, so no element can stay.
  std::replace(m_sets.begin(), m_sets.end(), &set, static_cast<QZ_Set*>(nullptr));
  resync();
}

// ---- keeping the elements in step with the sets ------------------------------------------------

int QZ_Matrix::resync() {
  // A change that arrives while elements are made or deleted runs one more round afterwards.
  if (m_syncing) {
    m_again = true;
    return 0;
  }
  // SetDims dimensions every array again on every pass: most find their sets as they were.
  if (inStep()) return 0;
  m_syncing = true;
  m_seenValid = false;
  m_createFailed = false;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_syncing};
  int made = 0;
  do {
    m_again = false;
    made += resyncOnce();
  } while (m_again);
  rememberSets();
  return made;
}

bool QZ_Matrix::inStep() {
  if (!m_seenValid || m_seen.size() != m_sets.size()) return false;
  for (size_t i = 0; i < m_sets.size(); ++i) {
    Seen& seen = m_seen[i];
    QZ_Set* s = m_sets[i];
    if (s != seen.set) return false;
    if (!s || s->ContentVersion() == seen.version) continue;
    // Assigned again, perhaps with what it held: the same texts in the same order change nothing.
    const VXValue& now = s->fv();
    if (now.SetSize() != seen.content.SetSize()) return false;
    for (int k = 0; k < now.SetSize(); ++k)
      if (std::strcmp(now.String(k), seen.content.String(k)) != 0) return false;
    seen.version = s->ContentVersion();
  }
  return true;
}

void QZ_Matrix::rememberSets() {
  // An element that could not be made is tried again on the next resync.
  if (m_createFailed) return;
  m_seen.resize(m_sets.size());
  for (size_t i = 0; i < m_sets.size(); ++i) {
    m_seen[i].set = m_sets[i];
    m_seen[i].version = m_sets[i] ? m_sets[i]->ContentVersion() : 0;
    m_seen[i].content = m_sets[i] ? m_sets[i]->fv() : VXValue();
  }
  m_seenValid = true;
}

int QZ_Matrix::resyncOnce() {
  // The wanted index combinations, in index order (the first dimension varies slowest).
  std::vector<std::vector<std::string>> wanted;
  const bool bound = m_sets.size() == m_kinds.size() &&
                     std::none_of(m_sets.begin(), m_sets.end(), [](QZ_Set* s) { return s == nullptr; });
  if (bound) {
    wanted.emplace_back();
    for (QZ_Set* s : m_sets) {
      const VXValue& values = s->fv();
      std::vector<std::vector<std::string>> next;
      for (const auto& prefix : wanted)
        for (int i = 0; i < values.SetSize(); ++i) {
          next.push_back(prefix);
          next.back().emplace_back(values.String(i));
        }
      wanted = std::move(next);
    }
  }
  std::vector<std::string> wantedKeys;
  wantedKeys.reserve(wanted.size());
  for (const auto& index : wanted) wantedKeys.push_back(keyOf(index));
  const std::unordered_set<std::string_view> wantedSet(wantedKeys.begin(), wantedKeys.end());

  std::vector<std::string> vanished;
  for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
    if (!wantedSet.count(*it)) vanished.push_back(*it);
  // Out of the order in one pass, then each goes (erasing them one by one would be quadratic).
  std::erase_if(m_order, [&](const std::string& key) { return !wantedSet.count(key); });
  for (const auto& key : vanished) {
    auto it = m_byKey.find(key);
    if (parkingScopes > 0 && it != m_byKey.end() && !m_treeElements.count(it->second.element)) {
      if (m_parked.empty()) arraysWithParked().push_back(this);
      m_parked.insert_or_assign(key, std::move(it->second));
      m_byKey.erase(it);
      m_indexStale = true;
      continue;
    }
    deleteElement(key);
  }

  auto reorder = [&] {
    std::vector<std::string> order;
    order.reserve(m_byKey.size());
    std::unordered_set<std::string_view> placed;
    for (const auto& key : wantedKeys)
      if (m_byKey.count(key) && placed.insert(key).second) order.push_back(key);
    for (const auto& [key, entry] : m_byKey)
      if (!wantedSet.count(key)) order.push_back(key);
    m_order = std::move(order);
  };
  int made = 0;
  try {
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (m_byKey.count(wantedKeys[i])) continue;
      if (auto parked = m_parked.find(wantedKeys[i]); parked != m_parked.end()) {
        m_byKey.emplace(wantedKeys[i], std::move(parked->second));
        m_indexStale = true;
        m_parked.erase(parked);
        if (m_parked.empty()) std::erase(arraysWithParked(), this);
        continue;
      }
      QZ_Type* element = CreateElement();
      if (!element) {
        m_createFailed = true;
        tekmo::recorder().error("CreateElement",
                                DisplayName() + IndexText(wanted[i]) + ": no storage for the element");
        continue;
      }
      // The element's place in printed names: ARRAY(indices).
      const std::string label = IndexText(wanted[i]);
      m_byKey.emplace(wantedKeys[i], Entry{std::move(wanted[i]), element});
      m_indexStale = true;
      m_keyOf.emplace(element, wantedKeys[i]);
      if (element->AsContainer() || element->AsMatrix()) m_treeElements.insert(element);
      element->setElementLabel(this, label.substr(1, label.size() - 2));
      ++tekmo::structureChanges();
      ++made;
      QZ_ModelType* model = element->AsModel();
      if (model && RegisteredIn()) model->LinkToParent(RegisteredIn());
      if (auto* port = model ? dynamic_cast<QZ_PortType*>(model) : nullptr) m_port.passOn(*port);
      tekmo::Event e;
      e.kind = tekmo::EventKind::CreateElement;
      e.object = element;
      e.container = this;
      e.name = DisplayName();
      e.detail = label;
      e.outcome = tekmo::className(typeid(*element));
      tekmo::recorder().record(std::move(e));
    }
  } catch (...) {
    reorder();
    throw;
  }
  reorder();
  return made;
}

void QZ_Matrix::deleteElement(const std::string& key) {
  auto it = m_byKey.find(key);
  if (it == m_byKey.end()) return;
  const Entry entry = std::move(it->second);
  m_byKey.erase(it);
  m_indexStale = true;
  m_keyOf.erase(entry.element);
  m_treeElements.erase(entry.element);
  tekmo::Event e;
  e.kind = tekmo::EventKind::DeleteElement;
  e.object = entry.element;
  e.container = this;
  e.name = DisplayName();
  e.detail = IndexText(entry.index);
  e.outcome = tekmo::className(typeid(*entry.element));
  tekmo::recorder().record(std::move(e));
  ++tekmo::structureChanges();
  delete entry.element;
}

// ---- lookup -------------------------------------------------------------------------------------

std::string QZ_Matrix::keyOf(const std::vector<std::string>& index) const {
  std::string key;
  for (size_t i = 0; i < index.size(); ++i) {
    if (i) key += '\x1f';
    key += tekmo::lowerAscii(index[i]);
  }
  return key;
}

std::string QZ_Matrix::IndexText(const std::vector<std::string>& index) const {
  std::string out = "(";
  for (size_t i = 0; i < index.size(); ++i) {
    if (i) out += ", ";
    const bool integer = i < m_kinds.size() && m_kinds[i] == 'I';
    out += integer ? index[i] : tekmo::indexText(index[i]);
  }
  return out + ")";
}

QZ_Type* QZ_Matrix::find(std::initializer_list<Index> index) {
  // The key as keyOf makes it from the index texts.
  std::string& key = m_findKey;
  key.clear();
  for (const Index& i : index) {
    if (&i != index.begin()) key += '\x1f';
    if (i.isInteger) {
      char digits[16];
      key.append(digits, std::to_chars(digits, digits + sizeof digits, i.integer).ptr);
    } else {
      const size_t at = key.size();
      key.append(i.text);
      for (size_t k = at; k < key.size(); ++k) key[k] = tekmo::foldAscii(key[k]);
    }
  }
  if (QZ_Type* element = indexed(key)) return element;
  std::vector<std::string> texts;
  for (const Index& i : index) texts.push_back(i.str());
  tekmo::Event e;
  e.kind = tekmo::EventKind::FindMiss;
  e.object = this;
  e.name = DisplayName();
  e.detail = IndexText(texts);
  e.outcome = "error: no element at " + DisplayName() + IndexText(texts);
  tekmo::recorder().record(std::move(e));
  return nullptr;
}

namespace {
// FNV-1a: the keys are short texts.
uint64_t keyHash(const std::string& key) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

void QZ_Matrix::rebuildIndex() {
  size_t size = 8;
  while (size < 2 * m_byKey.size()) size *= 2;
  m_index.assign(size, Slot{});
  const size_t mask = size - 1;
  for (const auto& [key, entry] : m_byKey) {
    const uint64_t h = keyHash(key);
    size_t at = h & mask;
    while (m_index[at].key) at = (at + 1) & mask;
    m_index[at] = Slot{h, &key, entry.element};
  }
  m_indexStale = false;
}

QZ_Type* QZ_Matrix::indexed(const std::string& key) {
  if (m_indexStale) rebuildIndex();
  const uint64_t h = keyHash(key);
  const size_t mask = m_index.size() - 1;
  for (size_t at = h & mask;; at = (at + 1) & mask) {
    const Slot& slot = m_index[at];
    if (!slot.key) return nullptr;
    if (slot.hash == h && *slot.key == key) return slot.element;
  }
}

std::vector<const QZ_Matrix::Entry*> QZ_Matrix::Entries() const {
  std::vector<const Entry*> out;
  for (const auto& key : m_order) out.push_back(&m_byKey.at(key));
  return out;
}

const QZ_Matrix::Entry* QZ_Matrix::EntryOf(const QZ_Type* element) const {
  auto it = m_keyOf.find(element);
  return it == m_keyOf.end() ? nullptr : &m_byKey.at(it->second);
}

void QZ_Matrix::VisitElements(const std::function<void(QZ_Type& element)>& visit) {
  // The visit may change the sets; an element deleted on the way is skipped.
  std::vector<QZ_Type*> elements;
  for (const auto& key : m_order) elements.push_back(m_byKey.at(key).element);
  for (QZ_Type* element : elements)
    if (m_keyOf.count(element)) visit(*element);
}

// ---- ports --------------------------------------------------------------------------------------

int QZ_Matrix::PortCount(bool) {
  int count = 0;
  for (const auto& key : m_order)
    if (auto* port = dynamic_cast<QZ_PortType*>(m_byKey.at(key).element)) count += port->PortCount(false);
  return count;
}

QZ_Type* QZ_Matrix::GetPort(int& index, bool) {
  for (const auto& key : m_order)
    if (auto* port = dynamic_cast<QZ_PortType*>(m_byKey.at(key).element))
      if (QZ_Type* found = port->GetPort(index, false)) return found;
  return nullptr;
}
