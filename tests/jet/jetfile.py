"""Writes Jet 3 and Jet 4 database files, for the tests of the Jet reader.

The layout follows the public description of the format: a definition page,
the system catalog MSysObjects at page 2, and for every table a definition
page, its data pages and the long-value pages of its memos, with a usage map
that lists the table's data pages. Nothing is indexed; every table is read by
scanning its data pages, as the reader does.
"""
import datetime
import decimal
import struct

BOOL, BYTE, INT, LONG, MONEY, SINGLE, DOUBLE, DATETIME = 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08
TEXT, OLE, MEMO, NUMERIC = 0x0A, 0x0B, 0x0C, 0x10

FIXED_SIZES = {BOOL: 0, BYTE: 1, INT: 2, LONG: 4, MONEY: 8, SINGLE: 4, DOUBLE: 8, DATETIME: 8, NUMERIC: 17}

# Row offsets carry two flags in their high bits: a row whose data moved to
# another page leaves a pointer marked "overflow"; the moved data, and a row
# that was deleted, are marked "deleted" (a deleted row keeps both marks).
OVERFLOW_FLAG = 0x4000
DELETED_FLAG = 0x8000
OFFSET_MASK = 0x1FFF

HEADER_KEY = bytes([0xC7, 0xDA, 0x39, 0x6B])
DAY_ZERO = datetime.datetime(1899, 12, 30)


def rc4(key, data):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) & 0xFF
        j = (j + state[i]) & 0xFF
        state[i], state[j] = state[j], state[i]
        out.append(byte ^ state[(state[i] + state[j]) & 0xFF])
    return bytes(out)


class Format:
    def __init__(self, version, codepage):
        self.version = version
        self.codepage = codepage
        if version == 4:
            self.page_size = 4096
            self.row_count_offset = 12
            self.map_row_size = 64
            self.column_entry_size = 25
            self.table_block = 63
        else:
            self.page_size = 2048
            self.row_count_offset = 8
            self.map_row_size = 128
            self.column_entry_size = 18
            self.table_block = 43

    def encode_text(self, text, compress=True):
        if self.version == 3:
            return text.encode(codec_of(self.codepage))
        plain = text.encode("utf-16-le")
        if not compress:
            return plain
        packed = compressed_unicode(plain)
        return packed if packed is not None and len(packed) < len(plain) else plain


def codec_of(codepage):
    return {936: "gbk", 950: "big5", 1252: "cp1252", 932: "cp932", 949: "cp949"}.get(codepage, "cp%d" % codepage)


def compressed_unicode(plain):
    """The compressed form of UTF-16LE text: 0xFF 0xFE, then characters below
    U+0100 as one byte and the others as two, a zero byte switching between
    the two modes. Text with a code unit whose low byte is zero has none."""
    out = bytearray(b"\xff\xfe")
    one_byte = True
    for i in range(0, len(plain), 2):
        low, high = plain[i], plain[i + 1]
        if low == 0:
            return None
        wanted = high == 0
        if wanted != one_byte:
            out.append(0)
            one_byte = wanted
        out += bytes([low]) if one_byte else bytes([low, high])
    return bytes(out)


class Column:
    def __init__(self, name, kind, size=255, added_at=0, precision=18, scale=4, compress=True):
        self.name = name
        self.kind = kind
        self.size = size  # characters of a text column
        self.added_at = added_at  # rows before this one were written before the column was added
        self.precision = precision
        self.scale = scale
        self.compress = compress

    @property
    def fixed(self):
        return self.kind in FIXED_SIZES


class Table:
    def __init__(self, name, columns, rows=(), deleted=(), moved=(), system=False):
        self.name = name
        self.columns = list(columns)
        self.rows = [list(row) for row in rows]
        self.deleted = set(deleted)  # rows written and then deleted
        self.moved = set(moved)  # rows whose data was moved to another page
        self.system = system


class Page:
    """A page of rows, filled from its end towards its row offsets."""

    def __init__(self, fmt, number, owner):
        self.fmt = fmt
        self.number = number
        self.owner = owner  # the definition page of the table, or b"LVAL"
        self.rows = []  # (bytes, flags)

    def free(self):
        used = sum(len(data) for data, _ in self.rows)
        return self.fmt.page_size - self.fmt.row_count_offset - 2 - 2 * len(self.rows) - used

    def fits(self, length):
        return self.free() >= length + 2 and len(self.rows) < 255

    def add(self, data, flags=0):
        if not self.fits(len(data)):
            raise ValueError("a row of %d bytes does not fit a page" % len(data))
        self.rows.append((bytes(data), flags))
        return len(self.rows) - 1

    def encode(self):
        fmt = self.fmt
        page = bytearray(fmt.page_size)
        page[0:2] = b"\x01\x01"
        struct.pack_into("<H", page, 2, max(self.free(), 0))
        page[4:8] = self.owner if isinstance(self.owner, bytes) else struct.pack("<I", self.owner)
        struct.pack_into("<H", page, fmt.row_count_offset, len(self.rows))
        end = fmt.page_size
        for i, (data, flags) in enumerate(self.rows):
            start = end - len(data)
            page[start:end] = data
            struct.pack_into("<H", page, fmt.row_count_offset + 2 + 2 * i, start | flags)
            end = start
        return bytes(page)


class JetFile:
    def __init__(self, version=4, codepage=None):
        if codepage is None:
            codepage = 1252 if version == 3 else 1200
        self.fmt = Format(version, codepage)
        self.tables = []
        self.pages = {}  # number -> bytes or Page
        self.next_page = 0

    def add_table(self, table):
        self.tables.append(table)
        return table

    # -- pages --------------------------------------------------------------
    def allocate(self):
        number = self.next_page
        self.next_page += 1
        return number

    def row_page(self, owner):
        page = Page(self.fmt, self.allocate(), owner)
        self.pages[page.number] = page
        return page

    # -- values -------------------------------------------------------------
    def fixed_bytes(self, column, value):
        kind = column.kind
        if value is None:
            return bytes(FIXED_SIZES[kind])
        if kind == BOOL:
            return b""
        if kind == BYTE:
            return struct.pack("<B", value)
        if kind == INT:
            return struct.pack("<h", value)
        if kind == LONG:
            return struct.pack("<i", value)
        if kind == MONEY:
            return struct.pack("<q", int(decimal.Decimal(value) * 10000))
        if kind == SINGLE:
            return struct.pack("<f", value)
        if kind == DOUBLE:
            return struct.pack("<d", value)
        if kind == DATETIME:
            return struct.pack("<d", date_value(value))
        if kind == NUMERIC:
            return numeric_bytes(decimal.Decimal(value), column.scale)
        raise ValueError("no fixed type %r" % kind)

    def variable_bytes(self, table, column, value):
        if column.kind == TEXT:
            return self.fmt.encode_text(value, column.compress)
        if column.kind == MEMO:
            return self.memo(table, value, column)
        if column.kind == OLE:
            return self.memo(table, value, column) if value is not None else b""
        raise ValueError("no variable type %r" % column.kind)

    def memo(self, table, value, column):
        """The 12-byte head of a long value and its data: in the row when
        short, in one long-value row when it fits a page, else in a chain of
        long-value rows each pointing to the next."""
        hint = None
        if isinstance(value, tuple):
            value, hint = value
        data = value if isinstance(value, bytes) else self.fmt.encode_text(value, column.compress and len(value) <= 1024)
        capacity = self.fmt.page_size - self.fmt.row_count_offset - 4 - 2
        where = hint or ("inline" if len(data) <= 64 else "page" if len(data) <= capacity else "chain")
        if where == "inline":
            return struct.pack("<I", len(data) | 0x80000000) + bytes(8) + data
        if where == "page":
            pointer = self.lval_row(table, data)
            return struct.pack("<IIi", len(data) | 0x40000000, pointer, 0)
        chunk = self.fmt.page_size // 3
        pieces = [data[i:i + chunk] for i in range(0, len(data), chunk)]
        following = 0
        for piece in reversed(pieces):
            following = self.lval_row(table, struct.pack("<I", following) + piece)
        table.chains.append(following)
        return struct.pack("<IIi", len(data), following, 0)

    def lval_row(self, table, data):
        page = table.lval_pages[-1] if table.lval_pages else None
        if page is None or not page.fits(len(data)):
            page = self.row_page(b"LVAL")
            table.lval_pages.append(page)
        return page.number << 8 | page.add(data)

    # -- rows ---------------------------------------------------------------
    def encode_row(self, table, values, present):
        """A row as the format stores it: its column count, the fixed columns,
        the variable columns, the offsets of the variable columns and the mask
        of the columns that are not Null. Only the columns present when the
        row was written are stored."""
        fmt = self.fmt
        columns = [c for i, c in enumerate(table.columns) if i in present]
        count_size = 2 if fmt.version == 4 else 1
        fixed = bytearray()
        for column in columns:
            if column.fixed:
                fixed += self.fixed_bytes(column, values[column.index])
        variable_columns = [c for c in columns if not c.fixed]
        data = bytearray()
        offsets = []
        start = count_size + len(fixed)
        for column in variable_columns:
            offsets.append(start + len(data))
            value = values[column.index]
            if value is not None:
                data += self.variable_bytes(table, column, value)
        eod = start + len(data)
        mask = bytearray((len(columns) + 7) // 8)
        for column in columns:
            value = values[column.index]
            on = bool(value) if column.kind == BOOL else value is not None
            if on:
                mask[column.number // 8] |= 1 << (column.number % 8)
        row = bytearray(struct.pack("<H", len(columns)) if fmt.version == 4 else bytes([len(columns)]))
        row += fixed + data
        if table.variable_count == 0:
            return bytes(row + mask)
        if fmt.version == 4:
            row += struct.pack("<H", eod)
            for offset in reversed(offsets):
                row += struct.pack("<H", offset)
            row += struct.pack("<H", len(offsets)) + mask
            return bytes(row)
        return bytes(row + jet3_trailer(offsets + [eod], mask))

    def place(self, table, data, flags=0):
        page = table.data_pages[-1] if table.data_pages else None
        if page is None or not page.fits(len(data)):
            page = self.row_page(table.definition_page)
            table.data_pages.append(page)
        return page, page.add(data, flags)

    # -- tables -------------------------------------------------------------
    def prepare(self, table):
        for number, column in enumerate(table.columns):
            column.number = number
            column.index = number
        fixed_offset = 0
        variable_index = 0
        for column in table.columns:
            if column.fixed:
                column.fixed_offset = fixed_offset
                column.variable_index = 0
                fixed_offset += FIXED_SIZES[column.kind]
            else:
                column.fixed_offset = 0
                column.variable_index = variable_index
                variable_index += 1
        table.variable_count = variable_index
        table.data_pages = []
        table.lval_pages = []
        table.moved_pages = []
        table.chains = []
        table.definition = self.definition_block(table, 0, 0, 0)
        table.definition_pages = [self.allocate() for _ in range(self.definition_page_count(table.definition))]
        table.definition_page = table.definition_pages[0]

    def definition_page_count(self, block):
        size = self.fmt.page_size
        return 1 if len(block) <= size else 1 + -(-(len(block) - size) // (size - 8))

    def write_rows(self, table):
        moved = []
        for i, values in enumerate(table.rows):
            present = {c.number for c in table.columns if c.added_at <= i}
            data = self.encode_row(table, values, present)
            if i in table.moved:
                page, row = self.place(table, bytes(4), OVERFLOW_FLAG)
                moved.append((page, row, data))
            else:
                self.place(table, data, DELETED_FLAG | OVERFLOW_FLAG if i in table.deleted else 0)
        for page, row, data in moved:
            target = table.moved_pages[-1] if table.moved_pages else None
            if target is None or not target.fits(len(data)):
                target = self.row_page(table.definition_page)
                table.moved_pages.append(target)
            target_row = target.add(data, DELETED_FLAG)
            old, flags = page.rows[row]
            page.rows[row] = (bytes([target_row]) + struct.pack("<I", target.number)[:3], flags)

    def definition_block(self, table, rows, used_map, free_map):
        fmt = self.fmt
        columns = table.columns
        block = bytearray()
        if fmt.version == 4:
            block += struct.pack("<IIIIB3sI8s", 0, 0, rows, 0, 0, b"", 0, b"")
        else:
            block += struct.pack("<III", 0, rows, 0)
        block += bytes([0x53 if table.system else 0x4E])
        block += struct.pack("<HHHIIII", len(columns), table.variable_count, len(columns), 0, 0, used_map, free_map)
        for column in columns:
            flags = 0x02 | (0x01 if column.fixed else 0)
            length = FIXED_SIZES.get(column.kind, 0)
            if column.kind == TEXT:
                length = column.size * (2 if fmt.version == 4 else 1)
            misc = bytes([column.precision, column.scale]) if column.kind == NUMERIC else struct.pack("<H", 0x409)
            if fmt.version == 4:
                block += struct.pack("<BIHHH2sHBBIHH", column.kind, 0, column.number, column.variable_index,
                                     column.number, misc, 0, flags, 0x01 if column.kind in (TEXT, MEMO) else 0, 0,
                                     column.fixed_offset, length)
            else:
                if column.kind in (TEXT, MEMO):
                    misc = struct.pack("<H", fmt.codepage)
                block += struct.pack("<BHHHH2sHBHH", column.kind, column.number, column.variable_index, column.number,
                                     0x409, misc, 0, flags, column.fixed_offset, length)
        for column in columns:
            if fmt.version == 4:
                name = column.name.encode("utf-16-le")
                block += struct.pack("<H", len(name)) + name
            else:
                name = column.name.encode(codec_of(fmt.codepage))
                block += bytes([len(name)]) + name
        header = bytearray(8)
        header[0:2] = b"\x02\x01"
        whole = header + block
        struct.pack_into("<I", whole, 8, len(whole))
        return whole

    def definition_pages_bytes(self, table, block):
        size = self.fmt.page_size
        pages = []
        first = bytearray(block[:size].ljust(size, b"\0"))
        rest = block[size:]
        pages.append(first)
        while rest:
            page = bytearray(size)
            page[0:2] = b"\x02\x01"
            piece, rest = rest[:size - 8], rest[size - 8:]
            page[8:8 + len(piece)] = piece
            pages.append(page)
        for i, page in enumerate(pages):
            following = table.definition_pages[i + 1] if i + 1 < len(pages) else 0
            struct.pack_into("<I", page, 4, following)
            if self.fmt.version == 4:
                struct.pack_into("<H", page, 2, max(0, size - len(block) - 8) if i == len(pages) - 1 else 0)
            else:
                page[2:4] = b"VC"
        return pages

    # -- usage maps ---------------------------------------------------------
    def usage_map(self, pages):
        """Type 0 lists the pages in a bitmap after a start page; type 1
        points to whole pages of bitmap when the pages lie too far apart."""
        fmt = self.fmt
        bits = (fmt.map_row_size - 5) * 8
        if not pages:
            return bytes([0]) + bytes(fmt.map_row_size - 1)
        first = min(pages)
        if max(pages) - first < bits:
            bitmap = bytearray(fmt.map_row_size - 5)
            for page in pages:
                bitmap[(page - first) // 8] |= 1 << ((page - first) % 8)
            return bytes([0]) + struct.pack("<I", first) + bytes(bitmap)
        per_page = (fmt.page_size - 4) * 8
        pointers = [0] * ((fmt.map_row_size - 1) // 4)
        for index in sorted({page // per_page for page in pages}):
            number = self.allocate()
            bitmap = bytearray(fmt.page_size)
            bitmap[0:2] = b"\x05\x01"
            for page in pages:
                if page // per_page == index:
                    bitmap[4 + (page % per_page) // 8] |= 1 << ((page % per_page) % 8)
            self.pages[number] = bytes(bitmap)
            pointers[index] = number
        return bytes([1]) + b"".join(struct.pack("<I", p) for p in pointers)

    # -- the file -----------------------------------------------------------
    def header(self):
        fmt = self.fmt
        page = bytearray(fmt.page_size)
        page[0:4] = b"\x00\x01\x00\x00"
        page[4:20] = b"Standard Jet DB\0"
        struct.pack_into("<I", page, 0x14, 1 if fmt.version == 4 else 0)
        plain = bytearray(page)
        struct.pack_into("<H", plain, 0x3A if fmt.version == 3 else 0x6E, 0x409)
        struct.pack_into("<H", plain, 0x3C, fmt.codepage)
        struct.pack_into("<I", plain, 0x3E, 0)
        if fmt.version == 4:
            struct.pack_into("<d", plain, 0x72, 40000.0)
        length = 128 if fmt.version == 4 else 126
        page[0x18:0x18 + length] = rc4(HEADER_KEY, bytes(plain[0x18:0x18 + length]))
        return bytes(page)

    def build(self):
        catalog = Table("MSysObjects", [Column("Id", LONG), Column("ParentId", LONG), Column("Name", TEXT),
                                        Column("Type", INT), Column("Flags", LONG), Column("LvProp", OLE)],
                        system=True)
        self.next_page = 2
        self.prepare(catalog)
        self.allocate_map_page()
        for table in self.tables:
            self.prepare(table)
        for table in self.tables:
            self.write_rows(table)
        catalog.rows = [[2, 0, "MSysObjects", 1, 0x80000002 - (1 << 32), None]]
        catalog.rows += [[t.definition_page, 0, t.name, 1, 0, None] for t in self.tables]
        self.write_rows(catalog)
        for table in [catalog] + self.tables:
            pages = [p.number for p in table.data_pages + table.moved_pages]
            used = self.map_row(self.usage_map(pages))
            free = self.map_row(self.usage_map([]))
            live = len(table.rows) - len(table.deleted)
            block = self.definition_block(table, live, used, free)
            for number, page in zip(table.definition_pages, self.definition_pages_bytes(table, block)):
                self.pages[number] = bytes(page)
        image = bytearray()
        image += self.header()
        for number in range(1, self.next_page):
            page = self.pages.get(number, bytes(self.fmt.page_size))
            image += page.encode() if isinstance(page, Page) else page
        return bytes(image)

    def allocate_map_page(self):
        self.map_pages = [self.row_page(0)]

    def map_row(self, data):
        page = self.map_pages[-1]
        if not page.fits(len(data)):
            page = self.row_page(0)
            self.map_pages.append(page)
        return page.number << 8 | page.add(data)


def jet3_trailer(offsets, mask):
    """The end of a Jet 3 row: the low bytes of the variable columns' offsets
    (the last first), a jump table with, for each further 256 bytes, the
    index of the first offset beyond them, the count of variable columns and
    the mask. The table has one entry for every 256 bytes of the row; one
    the offsets do not need is a dummy 0xFF."""
    count = len(offsets) - 1
    eod = offsets[-1]
    base = eod + len(offsets) + 1 + len(mask)
    jumps = 0
    while (base + jumps - 1) // 256 != jumps:
        jumps += 1
    needed = eod // 256
    table = []
    for k in range(needed):
        table.append(next(i for i, o in enumerate(offsets) if o >= 256 * (k + 1)))
    table += [0xFF] * (jumps - needed)
    trailer = bytearray(o & 0xFF for o in reversed(offsets))
    trailer += bytes(reversed(table))
    trailer += bytes([count]) + mask
    return trailer


def date_value(value):
    """Days since day zero; before it, the whole days count down while the
    time of day still counts up (-1.25 is six in the morning of the day
    before day zero)."""
    if isinstance(value, (int, float)):
        return float(value)
    days = (value.date() - DAY_ZERO.date()).days
    fraction = (value.hour * 3600 + value.minute * 60 + value.second + value.microsecond / 1e6) / 86400.0
    return days + fraction if days >= 0 else days - fraction


def numeric_bytes(value, scale):
    sign = 0x80 if value < 0 else 0
    whole = int(abs(value).scaleb(scale).to_integral_value())
    words = [(whole >> (32 * i)) & 0xFFFFFFFF for i in range(4)]
    return bytes([sign]) + b"".join(struct.pack("<I", w) for w in reversed(words))
