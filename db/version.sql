-- The version of the central schema, loaded last (db/README.md): a
-- database holds it only once every file before it has loaded. The
-- program refuses to log in on a database of another version
-- (core/EsquemaCentral.h, VersionEsquema). A change to the schema raises
-- this number and VersionEsquema together, by one.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW version_esquema AS SELECT 4 AS version;
