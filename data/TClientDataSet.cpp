// Opening, closing, fields and bound controls of a cached dataset.

#include "data/TClientDataSet.h"

#include "data/DataSetMessages.h"
#include "data/DatabaseError.h"
#include "data/RowSource.h"
#include "data/detail/DataSetImpl.h"

#include <algorithm>

TClientDataSet::TClientDataSet() : d_(std::make_unique<Impl>()) {}

// Loops over a copy of links_, since a link answering dataSetDestroyed may call removeLink and
// shrink the vector mid-loop.
TClientDataSet::~TClientDataSet() {
    // Bound controls may outlive the dataset: they hear of it while it still exists.
    for (TDataLink* link : std::vector(links_))
        link->dataSetDestroyed();
}

// declaredBound runs parallel to fields_. A true entry marks a field the caller declared, which
// dropAutomaticFields keeps across Close and a failed Open. The field's Name is the dataset's Name
// followed by fieldName.
TField& TClientDataSet::declareField(const QString& fieldName, FieldType type, int size, bool required,
                                     const QString& displayLabel) {
    auto field = std::make_unique<TField>(*this, fieldName, type, size, required);
    field->Name = Name + fieldName;
    field->DisplayLabel = displayLabel;
    fields_.push_back(std::move(field));
    d_->declaredBound.push_back(true);
    return *fields_.back();
}

// Case-insensitive, and the first match wins; nullptr when no field has that name, where
// FieldByName raises instead.
TField* TClientDataSet::FindField(const QString& name) const {
    for (const auto& f : fields_)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField& TClientDataSet::FieldByName(const QString& name) const {
    if (TField* f = FindField(name))
        return *f;
    throw EDatabaseError(dsmsg::fieldNotFound().arg(name));
}

namespace {

// Declared fields take their columns by name; a dataset without declared fields
// gets one field per column.
void bindFields(TClientDataSet& ds, std::vector<std::unique_ptr<TField>>& fields, std::vector<bool>& declared,
                const RowLayout& layout, const std::function<void(TField&, int, FieldType, int, int)>& bind) {
    // With no fields at all, each column becomes a field of the column's own type, size and
    // precision, marked false in declared so that it is dropped on close.
    if (fields.empty()) {
        for (int c = 0; c < layout.columnCount(); ++c) {
            const ColumnDesc& col = layout.columns()[std::size_t(c)];
            auto field = std::make_unique<TField>(ds, col.name, col.type, col.size, col.required);
            field->Name = ds.Name + col.name;
            bind(*field, c, col.type, col.size, col.precision);
            fields.push_back(std::move(field));
            declared.push_back(false);
        }
        return;
    }
    // When fields are declared, only they are bound, and columns without a field stay unreachable.
    // Each field must find its column by name and match its type exactly.
    for (auto& f : fields) {
        const int c = layout.indexOf(f->FieldName);
        if (c < 0)
            throw EDatabaseError(dsmsg::fieldNotFound().arg(f->displayName()));
        const ColumnDesc& col = layout.columns()[std::size_t(c)];
        if (col.type != f->DataType())
            throw EDatabaseError(dsmsg::typeMismatch().arg(f->displayName(), fieldTypeName(f->DataType()),
                                                           fieldTypeName(col.type)));
        // Example: a String field of 40 over a column of 30 is bound with 30, but over a column of
        // 50 it keeps 40. A Decimal must have exactly the column's decimals.
        int size = f->Size();
        if (col.type == FieldType::Decimal && col.size != f->Size())
            throw EDatabaseError(dsmsg::sizeMismatch().arg(f->displayName()).arg(f->Size()).arg(col.size));
        if (col.type == FieldType::String && col.size < size)
            size = col.size; // a shorter text column shrinks the field
        bind(*f, c, col.type, size, f->Precision());
    }
}

} // namespace

// An error from GetRecords itself is raised before the try, so the dataset stays closed with its
// fields untouched.
void TClientDataSet::Open() {
    if (Active())
        return;
    if (!Provider)
        throw EDatabaseError(dsmsg::noProvider());
    DataPacket packet =
        Provider->GetRecords(PacketRecords, RowSource::RequestFlag::grMetaData, CommandText);
    Impl& d = *d_;
    try {
        d.clear();
        d.layout = packet.layout;
        bindFields(*this, fields_, d.declaredBound, d.layout,
                   [](TField& f, int column, FieldType type, int size, int precision) {
                       f.bind(column, type, size, precision);
                   });
        const int received = packet.rowCount;
        d.appendPacket(std::move(packet));
        // With PacketRecords -1, every row came at once; otherwise a short packet means the source
        // ran out. Example: asking for 50 and receiving 37 sets it, while receiving exactly 50
        // leaves more to fetch.
        d.fullyFetched = PacketRecords < 0 || received < PacketRecords;
        state_ = TDataSetState::dsBrowse;
        if (filtered_ && !filter_.trimmed().isEmpty())
            activateFilter();
    } catch (...) {
        // A failed opening leaves the dataset closed and the source let go.
        state_ = TDataSetState::dsInactive;
        d.clear();
        // Fields that bindFields created are removed, so the next Open rebuilds them from its own
        // layout; declared fields stay.
        dropAutomaticFields();
        Provider->Reset();
        throw;
    }
    // current is whatever nextVisible(-1) gives, and eof is set when that is negative, meaning no
    // row is current.
    d.current = d.nextVisible(-1);
    d.bof = true;
    d.eof = d.current < 0;
    // Links hear of the opening directly, even while controls are disabled, bypassing the
    // ControlsDisabled check in the notify methods.
    for (TDataLink* link : std::vector(links_))
        link->layoutChanged(), link->activeChanged();
}

void TClientDataSet::Close() {
    if (!Active())
        return;
    // Closing discards every row and every unapplied change; a pending row is dropped.
    state_ = TDataSetState::dsInactive;
    modified_ = false;
    d_->clear();
    d_->filter.reset();
    dropAutomaticFields();
    // A count of 0 with grReset only restarts the source's count; the packet it returns is
    // discarded.
    if (Provider)
        Provider->GetRecords(0, RowSource::RequestFlag::grReset, QString());
    for (TDataLink* link : std::vector(links_))
        link->activeChanged(), link->layoutChanged();
}

void TClientDataSet::dropAutomaticFields() {
    // Walks backwards so an erase never shifts an index still to be visited, and erases the same
    // index in both vectors to keep them parallel.
    for (std::size_t i = fields_.size(); i-- > 0;) {
        if (!d_->declaredBound[i]) {
            fields_.erase(fields_.begin() + std::ptrdiff_t(i));
            d_->declaredBound.erase(d_->declaredBound.begin() + std::ptrdiff_t(i));
        }
    }
}

void TClientDataSet::checkActive() const {
    if (!Active())
        throw EDatabaseError(dsmsg::closedDataSet());
}

// ---- Bound controls

void TClientDataSet::addLink(TDataLink* link) {
    // A link already present is not added twice.
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TClientDataSet::removeLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TClientDataSet::DisableControls() { ++disableCount_; }

// Disable and Enable nest: after two DisableControls, the first EnableControls leaves controls off
// and the second sends one dataSetChanged. An Enable with nothing disabled is ignored.
void TClientDataSet::EnableControls() {
    if (disableCount_ > 0 && --disableCount_ == 0)
        notifyDataSetChanged();
}

void TClientDataSet::notifyDataSetChanged() {
    // Notifications made while disabled are dropped, not queued; only the single dataSetChanged on
    // re-enabling makes up for them.
    if (ControlsDisabled())
        return;
    for (TDataLink* link : std::vector(links_))
        link->dataSetChanged();
}

void TClientDataSet::notifyStateChanged() {
    if (ControlsDisabled())
        return;
    for (TDataLink* link : std::vector(links_))
        link->stateChanged();
}

void TClientDataSet::notifyRecordChanged(TField* field) {
    if (ControlsDisabled())
        return;
    for (TDataLink* link : std::vector(links_))
        link->recordChanged(field);
}

// Not gated by ControlsDisabled: links are asked for their data even while controls are disabled.
void TClientDataSet::updateControls() {
    for (TDataLink* link : std::vector(links_))
        link->updateData();
}

int TClientDataSet::RecordCount() const { return Active() ? int(d_->visibleRows().size()) : 0; }

int TClientDataSet::RecNo() const {
    if (!Active() || d_->current < 0)
        return -1;
    const auto& v = d_->visibleRows();
    // Binary search, so visibleRows() must hold row indexes in ascending order. Example: visible
    // rows {2, 5, 9} with current 5 give 1, and a current row hidden by a filter gives -1.
    const auto it = std::lower_bound(v.begin(), v.end(), d_->current);
    return it != v.end() && *it == d_->current ? int(it - v.begin()) : -1;
}

Value TClientDataSet::valueAt(int visibleIndex, const TField& field) const {
    const auto& v = d_->visibleRows();
    if (!Active() || visibleIndex < 0 || visibleIndex >= int(v.size()) || field.column_ < 0)
        return Value::null();
    const int row = v[std::size_t(visibleIndex)];
    // The current row, while being edited or inserted, answers from the edit buffer, so its
    // pending values show before they are stored.
    if (row == d_->current && (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert))
        return d_->editBuffer[std::size_t(field.column_)];
    return d_->storedValue(d_->rows[std::size_t(row)], field.column_);
}

Value TClientDataSet::fieldValue(const TField& field) const {
    if (!Active() || field.column_ < 0)
        return Value::null();
    // In edit or insert, the edit buffer answers even when no stored row is current.
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        return d_->editBuffer[std::size_t(field.column_)];
    if (d_->current < 0)
        return Value::null();
    return d_->storedValue(d_->rows[std::size_t(d_->current)], field.column_);
}

void TClientDataSet::setFieldValue(TField& field, const Value& v) {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw EDatabaseError(dsmsg::notEditing());
    d_->editBuffer[std::size_t(field.column_)] = v;
    // modified_ is set on any assignment, even of the value already there.
    modified_ = true;
    notifyRecordChanged(&field);
}

// Finds the position by identity, not by name; -1 for a field of another dataset.
int TClientDataSet::fieldIndex(const TField& field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == &field)
            return int(i);
    return -1;
}
