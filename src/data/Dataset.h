#pragma once

#include "data/TextFormat.h"
#include "data/datarow.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvane {

// One loaded measurement file, shared (never copied) by its data window and every graph window
// opened from it. Rows are numbered 1 to anzahl(); position 0 of reihen() exists and stays empty.
//
// A reordering (the depth sort of every 3D drawing) only records where each row now stands; the
// rows themselves move the first time anyone reads them in order (row, reihen, addrow). Drawing
// after drawing (a dragged slider) thus never moves a million 112-byte rows, while every reader
// sees exactly the order the last sort left. Passes that visit every row whatever its place
// (placing rows in space) use storedRows and storedAt instead. Since a first reader moves rows,
// one data set is read by one thread at a time (a movie draws its own copy).
class Dataset {
public:
    Dataset() : m_reihen(1) {}

    std::string headline;                      // first line of the file as read, UTF-8
    std::optional<std::filesystem::path> file; // where the set was read from or last written
    std::string a = "A";                       // component names from the header
    std::string b = "B";
    std::string c = "C";
    std::string d = "D";
    // 0 unchanged since read/written; 2 a graph recoloured a row and the list is stale;
    // 1 changed and the list has been rebuilt since.
    std::int32_t changed = 0;
    TextFormat format; // encoding and line end the file was read with
    // Names of the classes behind the colour indices, by index (16 entries, "" where none), for
    // a set imported from a table with a class column; empty otherwise. Not written to the file.
    std::vector<std::string> classNames;

    std::int32_t anzahl() const { return static_cast<std::int32_t>(m_reihen.size()) - 1; }
    datarow& row(std::int32_t i) {
        settle();
        return m_reihen[static_cast<std::size_t>(i)];
    }
    const datarow& row(std::int32_t i) const {
        settle();
        return m_reihen[static_cast<std::size_t>(i)];
    }
    // All rows in their order, position 0 empty. A drawing may reorder them later: hold rows by
    // position, not by reference, across a drawing.
    std::vector<datarow>& reihen() {
        settle();
        return m_reihen;
    }
    const std::vector<datarow>& reihen() const {
        settle();
        return m_reihen;
    }

    // The rows as they lie in memory (without position 0), in no particular order.
    std::span<datarow> storedRows() { return {m_reihen.data() + 1, m_reihen.size() - 1}; }
    std::span<const datarow> storedRows() const {
        return {m_reihen.data() + 1, m_reihen.size() - 1};
    }
    // Where the row at position p + 1 lies in storedRows; empty when every row lies in its place.
    std::span<const std::uint32_t> storedAt() const { return m_storedAt; }
    // Position p + 1 receives the row now at position order[p] + 1 (order: a permutation of
    // 0 .. anzahl() - 1). No row moves yet. `order` is used up: it comes back as working space.
    void reorder(std::vector<std::uint32_t>& order);

    // Appends the row and normalises it, unless its sample number is 0 or negative.
    void addrow(const datarow& row);
    void setmenunames() {}
    // Names a..d from header fields 2..5 (tab-separated); missing or empty fields give
    // "A".."D". Nothing is trimmed.
    void getmenunames();
    // Reorders the rows by ascending y, leaving them in exactly the order of the classic
    // exchange sort (for i < j: swap when y[j] < y[i]), ties and NaN keys included, in
    // O(n log n). Rows with equal y are drawn in this order, so it decides what covers what.
    void sorty();

private:
    // Moves every row to the position a pending reordering gave it.
    void settle() const {
        if (!m_storedAt.empty()) {
            moveRowsIntoPlace();
        }
    }
    void moveRowsIntoPlace() const;

    // Readers that see the rows in order never change them, but the first one moves them into
    // place: the rows and the pending order are mutable for that.
    mutable std::vector<datarow> m_reihen;
    mutable std::vector<std::uint32_t> m_storedAt;
};

} // namespace morvane
