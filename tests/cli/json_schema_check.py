#!/usr/bin/env python3
"""The JSON form against its schema, with an independent validator
(python3-jsonschema, draft 2020-12):

- `orvcfg-cli schema` is a valid draft 2020-12 schema and equals the copy the
  package installs;
- the exports of the full sample and of the factory configuration validate,
  and import takes them back;
- for every field of the first and last element of every item, values the
  schema refuses (beyond a bound, of a wrong type, against a pattern, a list
  too long or with a value twice), unknown names and element numbers, are
  refused by import too, with exit status 2 and the field's path in the
  message; values at the bounds the schema allows are taken.

usage: json_schema_check.py ORVCFG_CLI FIXTURES_DIR INSTALLED_SCHEMA
"""
import copy
import json
import os
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

cli, fixtures, installed = sys.argv[1:4]
failures = []


def run(*args):
    return subprocess.run([cli, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


schema_text = run("schema").stdout.decode()
schema = json.loads(schema_text)
Draft202012Validator.check_schema(schema)
with open(installed, encoding="utf-8") as f:
    if f.read() != schema_text:
        fail(f"{installed} differs from `orvcfg-cli schema`: copy the tool's output there")
validator = Draft202012Validator(schema)

work = tempfile.mkdtemp()
doc_path = os.path.join(work, "doc.json")


def valid(doc):
    return validator.is_valid(doc)


def import_doc(doc):
    with open(doc_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False)
    r = run("import", doc_path)
    return r.returncode, r.stderr.decode("utf-8", "replace")


# Exports validate and import back.
defaults = os.path.join(work, "defaults.ini")
with open(defaults, "wb") as f:
    f.write(run("defaults").stdout)
exports = {}
for name, path in [("full sample", os.path.join(fixtures, "full.ini")), ("factory configuration", defaults)]:
    r = run("export", path, "--json")
    doc = json.loads(r.stdout)
    exports[name] = doc
    errors = list(validator.iter_errors(doc))
    if errors:
        fail(f"the export of the {name} does not validate: {errors[0].json_path}: {errors[0].message}")
    status, err = import_doc(doc)
    if status != 0:
        fail(f"the export of the {name} is not imported: {err}")

base = exports["full sample"]
items_schema = schema["properties"]["items"]["properties"]

# Candidate values; a field is tried with those its own schema refuses.
CANDIDATES = ["A", ",", ".", "abc", "a\nb", "0123456789ab", 5, 1.5, None, True, [], {}, [1], "x" * 40]


def sub_valid(sub, value):
    return Draft202012Validator(sub).is_valid(value)


def mutations(field_schema):
    out = []
    if field_schema.get("type") == "integer":
        lo, hi = field_schema["minimum"], field_schema["maximum"]
        out += [lo - 1, hi + 1, str(lo), lo + 0.5]
    elif field_schema.get("type") == "array":
        it = field_schema["items"]
        lo, hi = it["minimum"], it["maximum"]
        out += [[hi + 1], [lo - 1], [lo, lo], list(range(lo, lo + 6)), [str(lo)], lo]
    else:
        out += [v for v in CANDIDATES if not sub_valid(field_schema, v)]
    return [v for v in out if not sub_valid(field_schema, v)]


def at_bounds(field_schema):
    if field_schema.get("type") == "integer":
        return [field_schema["minimum"], field_schema["maximum"]]
    if field_schema.get("type") == "array":
        it = field_schema["items"]
        return [[it["minimum"]], list(range(it["maximum"] - 4, it["maximum"] + 1))]
    return []


checked = 0
for code, item_schema in items_schema.items():
    array = "additionalProperties" in item_schema and isinstance(item_schema["additionalProperties"], dict)
    element_schema = item_schema["additionalProperties"] if array else item_schema
    numbers = sorted(int(n) for n in base["items"][code]) if array else [None]
    for number in ([numbers[0], numbers[-1]] if array else [None]):
        path = f"items.{code}" + (f".{number}" if array else "")

        def with_value(field, value):
            doc = copy.deepcopy(base)
            element = doc["items"][code][str(number)] if array else doc["items"][code]
            element[field] = value
            return doc

        for field, field_schema in element_schema["properties"].items():
            for value in mutations(field_schema):
                doc = with_value(field, value)
                if valid(doc):
                    fail(f"{path}.{field} = {value!r}: the generator made a document the schema takes")
                    continue
                status, err = import_doc(doc)
                checked += 1
                if status != 2 or f"{path}.{field}" not in err:
                    fail(f"{path}.{field} = {value!r}: the schema refuses it, import gives {status}: {err.strip()}")
            for value in at_bounds(field_schema):
                doc = with_value(field, value)
                if not valid(doc):
                    continue
                status, err = import_doc(doc)
                checked += 1
                if status != 0:
                    fail(f"{path}.{field} = {value!r}: the schema takes it, import refuses: {err.strip()}")
        # A name the element does not have.
        doc = with_value("Number1", 1)
        status, err = import_doc(doc)
        checked += 1
        if valid(doc) or status != 2 or f"{path}.Number1" not in err:
            fail(f"{path}.Number1: an unknown field is not refused by both ({status}: {err.strip()})")
    if array:
        high = max(numbers)
        for bad in ["0", str(high + 1), "01", "x"]:
            doc = copy.deepcopy(base)
            doc["items"][code][bad] = {}
            status, err = import_doc(doc)
            checked += 1
            if valid(doc) or status != 2 or f"items.{code}.{bad}" not in err:
                fail(f"items.{code}.{bad}: an element number out of range is not refused by both ({status}: {err.strip()})")

for name, doc in [("an unknown item", {"items": {"qq": {}}}), ("version 1", {"version": 1, "items": {}}),
                  ("another format", {"format": "x", "items": {}}), ("no items", {}),
                  ("an unknown member", {"items": {}, "x": 1}), ("an array", [])]:
    status, err = import_doc(doc)
    checked += 1
    if valid(doc) or status != 2:
        fail(f"{name}: not refused by both ({status}: {err.strip()})")

print(f"{checked} documents imported and compared with the schema's verdict")
if failures:
    print(f"{len(failures)} failures", file=sys.stderr)
    sys.exit(1)
