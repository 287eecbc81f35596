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
// Rows keep the order they were read in (or appended by an import): the list and the saved file
// show that order whatever the drawings do. The depth sort of every 3D drawing only records the
// drawing order (reorder, storedAt); the 2D diagram and the hit tests visit the rows in it
// through drawn(). Rows never move, so a dragged slider never moves a million 112-byte rows.
class Dataset {
public:
    Dataset() : m_reihen(1) {}

    std::string headline;                       // first line of the file as read, UTF-8
    std::optional<std::filesystem::path> file;  // where the set was read from or last written
    std::optional<std::filesystem::path> table; // the table an imported set was made from
    std::string a = "A";                        // component names from the header
    std::string b = "B";
    std::string c = "C";
    std::string d = "D";
    // 0 unchanged since read/written; 2 a graph recoloured a row and the list is stale;
    // 1 changed and the list has been rebuilt since.
    std::int32_t changed = 0;
    TextFormat format; // encoding and line end the file was read with
    // Names of the classes behind the colour indices, by index (16 entries, "" where none), for
    // a set imported from a table with a class column or read from a file that names classes;
    // empty otherwise.
    std::vector<std::string> classNames;
    // Sample names by file position, like reihen() (position 0 empty, "" where a row has none).
    // Empty for a set without names, so that a million unnamed rows cost no strings.
    std::vector<std::string> sampleNames;

    std::int32_t anzahl() const { return static_cast<std::int32_t>(m_reihen.size()) - 1; }
    // The row at position i of the file order.
    datarow& row(std::int32_t i) { return m_reihen[static_cast<std::size_t>(i)]; }
    const datarow& row(std::int32_t i) const { return m_reihen[static_cast<std::size_t>(i)]; }
    // The row at position i (1 to anzahl()) of the last drawing's depth order.
    datarow& drawn(std::int32_t i) { return m_reihen[drawnIndex(i)]; }
    const datarow& drawn(std::int32_t i) const { return m_reihen[drawnIndex(i)]; }
    // All rows in file order, position 0 empty. Only readers filling a new set change its size.
    std::vector<datarow>& reihen() { return m_reihen; }
    const std::vector<datarow>& reihen() const { return m_reihen; }

    // The rows in file order (without position 0).
    std::span<datarow> storedRows() { return {m_reihen.data() + 1, m_reihen.size() - 1}; }
    std::span<const datarow> storedRows() const {
        return {m_reihen.data() + 1, m_reihen.size() - 1};
    }
    // Where the row at drawing position p + 1 lies in storedRows; empty while the drawing order is
    // the file order.
    std::span<const std::uint32_t> storedAt() const { return m_storedAt; }
    // Drawing position p + 1 receives the row now drawn at position order[p] + 1 (order: a
    // permutation of 0 .. anzahl() - 1). No row moves. `order` is used up: it comes back as
    // working space.
    void reorder(std::vector<std::uint32_t>& order);

    // Appends the row and normalises it, unless its sample number is 0 or negative; it is drawn
    // last until the next depth sort.
    void addrow(const datarow& row);
    // As addrow, giving the row a sample name (none when empty).
    void addrow(const datarow& row, std::string sampleName);
    // The sample name of the row at file position i; "" when it has none.
    const std::string& sampleName(std::int32_t i) const;
    // The name of the class behind a colour index; "" when it has none.
    const std::string& className(std::int32_t colour) const;
    // Whether a class or a sample has a name: the file then carries the names.
    bool hasNames() const;
    // The file position of a row of this set (rows never move, so a pointer to one stays valid).
    std::int32_t positionOf(const datarow& row) const {
        return static_cast<std::int32_t>(&row - m_reihen.data());
    }
    // The file position of the row at drawing position i.
    std::int32_t drawnPosition(std::int32_t i) const {
        return static_cast<std::int32_t>(drawnIndex(i));
    }
    void setmenunames() {}
    // Names a..d from header fields 2..5 (tab-separated); missing or empty fields give
    // "A".."D". Nothing is trimmed.
    void getmenunames();
    // Puts the drawing order into ascending y, exactly as the classic exchange sort of the rows
    // in their last drawing order would (for i < j: swap when y[j] < y[i]), ties and NaN keys
    // included, in O(n log n). Rows with equal y are drawn in this order, so it decides what
    // covers what.
    void sorty();

private:
    std::size_t drawnIndex(std::int32_t i) const {
        return m_storedAt.empty() ? static_cast<std::size_t>(i)
                                  : m_storedAt[static_cast<std::size_t>(i) - 1] + 1;
    }

    std::vector<datarow> m_reihen;
    std::vector<std::uint32_t> m_storedAt;
};

} // namespace morvane
