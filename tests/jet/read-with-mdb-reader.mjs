// Prints every user table of a Jet file as read by the npm package
// mdb-reader, as one JSON object: table name -> rows (column name -> value).
// Dates become their ISO text, texts and numbers stay as they are.
// usage: node read-with-mdb-reader.mjs MODULE_DIR FILE
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { join } from "node:path";

const [moduleDir, file] = process.argv.slice(2);
const entry = pathToFileURL(join(moduleDir, "node_modules", "mdb-reader", "lib", "node", "index.js"));
const { default: MDBReader } = await import(entry.href);

const reader = new MDBReader(readFileSync(file));
const tables = {};
for (const name of reader.getTableNames()) {
  tables[name] = reader.getTable(name).getData().map((row) => {
    const out = {};
    for (const [column, value] of Object.entries(row))
      out[column] = value instanceof Date ? value.toISOString() : value;
    return out;
  });
}
process.stdout.write(JSON.stringify(tables));
