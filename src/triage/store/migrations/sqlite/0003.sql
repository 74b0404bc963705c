-- Version 3: a section's body may be stored in parts, rows of consecutive
-- ordinals, so that a long section is written as it is read rather than
-- held whole. part is 0 for a section's first row and counts up in the rows
-- that continue it; each part holds whole lines and its own first_line.
ALTER TABLE report_sections ADD COLUMN part INTEGER NOT NULL DEFAULT 0;
