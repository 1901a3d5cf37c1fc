// Moving through a cached dataset: fetching on demand, the filter and locate.

#include "data/DataSetMessages.h"
#include "data/DatabaseError.h"
#include "data/TClientDataSet.h"
#include "data/RowSource.h"
#include "data/detail/DataSetImpl.h"

// Asks the provider for PacketRecords more rows and returns whether any arrived, which is what
// ends MoveBy's fetching loop.
bool TClientDataSet::fetchPacket() {
    Impl& d = *d_;
    if (d.fullyFetched || !Provider)
        return false;
    DataPacket packet = Provider->GetRecords(PacketRecords, {}, QString());
    const int received = packet.rowCount;
    d.appendPacket(std::move(packet));
    // With PacketRecords 50 and 30 rows received the cache is marked complete; a negative
    // PacketRecords marks it complete at once.
    d.fullyFetched = PacketRecords < 0 || received < PacketRecords;
    return received > 0;
}

// Last, Locate and an active filter call this, since each needs every row in the cache.
void TClientDataSet::fetchAll() {
    Impl& d = *d_;
    if (d.fullyFetched || !Provider)
        return;
    // All remaining rows in one request.
    DataPacket packet = Provider->GetRecords(-1, {}, QString());
    d.appendPacket(std::move(packet));
    d.fullyFetched = true;
}

void TClientDataSet::activateFilter() {
    Impl& d = *d_;
    if (!filtered_ || filter_.trimmed().isEmpty()) {
        d.filter.reset();
    } else {
        QString fieldName, op, constant;
        // The column is -1 when the text does not split into field, operator and constant, or
        // names no field of this dataset.
        const int column = detail::splitFilter(filter_, fieldName, op, constant) && FindField(fieldName)
                               ? FindField(fieldName)->column_
                               : -1;
        auto compiled = detail::CompiledFilter::compile(
            filter_, [this](const QString& name) -> const TField& { return FieldByName(name); }, column);
        // Compiling comes before fetching, so a filter text that fails to compile throws before
        // any row is fetched, and the new filter is installed only after all rows are in.
        fetchAll();
        d.filter = std::move(compiled);
    }
    // The cursor goes back to the first row the filter lets through, with Bof set, and Eof set
    // only when no row passes.
    d.visibleDirty = true;
    d.current = d.nextVisible(-1);
    d.bof = true;
    d.eof = d.current < 0;
    notifyDataSetChanged();
}

void TClientDataSet::setFilter(const QString& text) {
    if (text == filter_)
        return;
    const QString before = filter_;
    filter_ = text;
    if (Active() && filtered_) {
        CheckBrowseMode();
        // On failure the previous text is put back before the error goes up, and the filter in
        // force stays the one compiled before.
        try {
            activateFilter();
        } catch (...) {
            filter_ = before;
            throw;
        }
    }
}

void TClientDataSet::setFiltered(bool on) {
    if (on == filtered_)
        return;
    filtered_ = on;
    if (Active()) {
        CheckBrowseMode();
        try {
            activateFilter();
        } catch (...) {
            // As in setFilter, a failed activation restores the former flag.
            filtered_ = !on;
            throw;
        }
    }
}

// An inactive dataset reports both Eof and Bof.
bool TClientDataSet::Eof() const { return !Active() || d_->eof; }
bool TClientDataSet::Bof() const { return !Active() || d_->bof; }

bool TClientDataSet::IsEmpty() const {
    // Never fetches: what is in the cache decides.
    if (!Active())
        return true;
    // With no current row, only the visible rows already cached decide; a part the provider has
    // not yet sent is never looked at.
    if (d_->current >= 0)
        return false;
    return d_->visibleRows().empty();
}

void TClientDataSet::First() {
    checkActive();
    CheckBrowseMode();
    Impl& d = *d_;
    d.current = d.nextVisible(-1);
    d.bof = true;
    d.eof = d.current < 0;
    notifyDataSetChanged();
}

void TClientDataSet::Last() {
    checkActive();
    CheckBrowseMode();
    fetchAll();
    Impl& d = *d_;
    // Eof is set even though a row is current, and Bof is set only when no visible row is found.
    d.current = d.priorVisible(int(d.rows.size()));
    d.eof = true;
    d.bof = d.current < 0;
    notifyDataSetChanged();
}

void TClientDataSet::Next() { MoveBy(1); }
void TClientDataSet::Prior() { MoveBy(-1); }

// Returns the signed count actually moved: MoveBy(3) with one row left after the current one moves
// once, returns 1 and sets Eof.
int TClientDataSet::MoveBy(int n) {
    checkActive();
    CheckBrowseMode();
    Impl& d = *d_;
    int moved = 0;
    if (n > 0) {
        d.bof = false;
        while (moved < n) {
            int next = d.nextVisible(d.current);
            // Past the last fetched row: ask for the next packet.
            while (next < 0 && fetchPacket())
                next = d.nextVisible(d.current);
            if (next < 0) {
                d.eof = true;
                break;
            }
            d.current = next;
            d.eof = false;
            ++moved;
        }
    } else if (n < 0) {
        // Moving backward never asks the provider for rows.
        d.eof = false;
        while (moved > n) {
            const int prior = d.priorVisible(d.current);
            if (prior < 0) {
                d.bof = true;
                break;
            }
            d.current = prior;
            d.bof = false;
            --moved;
        }
    }
    // Listeners are notified even when n is 0 or nothing moved.
    notifyDataSetChanged();
    return moved;
}

bool TClientDataSet::Locate(const QString& fieldName, const Value& value) {
    checkActive();
    CheckBrowseMode();
    fetchAll();
    const TField& field = FieldByName(fieldName);
    Value target;
    try {
        target = field.convert(value);
    } catch (const EDatabaseError&) {
        // A failed conversion leaves the cursor where it was.
        return false; // a value the field cannot hold is in no row
    }
    Impl& d = *d_;
    // Only rows the filter lets through are searched, in order; the first match becomes current,
    // and with no match the cursor stays put.
    for (int i : d.visibleRows()) {
        const Value v = d.storedValue(d.rows[std::size_t(i)], field.column_);
        // An unset stored value compares as null, so looking for a null value also finds rows
        // never written.
        if ((v.isUnset() ? Value::null() : v) == target) {
            d.current = i;
            d.bof = d.eof = false;
            notifyDataSetChanged();
            return true;
        }
    }
    return false;
}
