-- Brings a central database made by an earlier version up to the current
-- schema. Safe to run again: each step does nothing when already done.

-- Ticket keys from a sequence: a sale takes its ticket's key before it
-- writes the row. The sequence goes on after the highest key in use and
-- never goes back.
CREATE SEQUENCE IF NOT EXISTS seq_ma_principal START WITH 1 INCREMENT BY 1 MINVALUE 1 NOCYCLE;
INSERT INTO seq_ma_principal
  SELECT COALESCE(MAX(p.numero), 0) + 1, s.minimum_value, s.maximum_value,
         s.start_value, s.increment, s.cache_size, s.cycle_option, s.cycle_count
  FROM seq_ma_principal s LEFT JOIN ma_principal p ON 1 = 1
  GROUP BY s.next_not_cached_value, s.minimum_value, s.maximum_value, s.start_value, s.increment, s.cache_size,
           s.cycle_option, s.cycle_count
  HAVING COALESCE(MAX(p.numero), 0) + 1 > s.next_not_cached_value;
ALTER TABLE ma_principal MODIFY numero BIGINT NOT NULL DEFAULT (NEXT VALUE FOR seq_ma_principal);
