-- Half carcasses and stock movements.

-- One row per half. It is in the plant while NroRemito is NULL or empty.
CREATE TABLE X_KQ_TROPA_STOCK (
    id               int IDENTITY(1, 1) PRIMARY KEY,
    idTropa          int,
    idPlanilla       int,
    secuencia        int,
    lado             nvarchar(1),   -- D right, I left
    categoria        nvarchar(25),
    comprador        nvarchar(15),
    kg               decimal(18, 4),
    fecha            datetime,
    NroRemito        nvarchar(30),  -- never padded: its length tells a delivery note from a production order
    TC               nvarchar(4),
    KgCuarteoIngreso decimal(18, 4),
    CONGELADO        bit DEFAULT 0,
    vendedor         nvarchar(15),
    Anio             int,
    zona             nvarchar(30)
);
CREATE INDEX IX_TROPA_STOCK_Tropa ON X_KQ_TROPA_STOCK (idTropa, idPlanilla);
CREATE INDEX IX_TROPA_STOCK_Planilla ON X_KQ_TROPA_STOCK (idPlanilla);
CREATE INDEX IX_TROPA_STOCK_Fecha ON X_KQ_TROPA_STOCK (fecha);
CREATE INDEX IX_TROPA_STOCK_Remito ON X_KQ_TROPA_STOCK (NroRemito);

-- Stock movements. This program writes only entries (TC 'IR'): a lot's hides and its weighed halves.
CREATE TABLE X_KQ_STOCK (
    TC            nvarchar(4) NOT NULL,
    IDCOMPROBANTE nvarchar(30) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    SECUENCIA     int NOT NULL DEFAULT 1,
    IDARTICULO    nvarchar(25) NOT NULL DEFAULT '',
    FECHA         datetime,
    DESCRIPCION   nvarchar(150),
    IDUNIDAD      nvarchar(4),
    CANTIDADUD    decimal(18, 4),
    CANTIDAD      decimal(18, 4),
    CANT_KG       decimal(18, 4),
    CANT_BL       decimal(18, 4),
    IDDEPOSITO    nvarchar(4),
    IDMOTIVOSTOCK nvarchar(4),
    UNEGOCIO      nvarchar(4),
    CONTROLADOPOR nvarchar(50),  -- the lot; for halves, "lot-sheet"
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO)
);
CREATE INDEX IX_STOCK_Tropa ON X_KQ_STOCK (CONTROLADOPOR);
GO

-- Both views give exactly one row per half, whatever is missing or repeated in the other tables: hence subqueries
-- rather than joins, which also cost nothing where a listing does not read their column.
-- A half belongs to the first lot of its number on its sheet. The sheets filter by year, so Anio is never left empty.
CREATE VIEW VT_TROPA_STOCK AS
SELECT s.id, s.idPlanilla AS IdPlanilla, s.idTropa AS IdTropa,
       ISNULL(s.Anio, ISNULL((SELECT TOP 1 t.Anio FROM X_KQ_TROPA t
                              WHERE t.IdTropa = s.idTropa AND t.IdPlanillaMatanza = s.idPlanilla ORDER BY t.ID),
                             YEAR(s.fecha))) AS Anio,
       s.comprador AS Comprador,
       (SELECT TOP 1 c.nombre FROM X_KS_COMPRADORES c WHERE LTRIM(c.codigo) = LTRIM(s.comprador)) AS Nombre,
       s.categoria AS Categoria,
       (SELECT TOP 1 a.Descripcion FROM X_KR_ARTICULOS a WHERE LTRIM(a.IdArticulo) = LTRIM(s.categoria)) AS Descripcion,
       (SELECT TOP 1 a.idRubro FROM X_KR_ARTICULOS a WHERE LTRIM(a.IdArticulo) = LTRIM(s.categoria)) AS Especie,
       s.secuencia AS Garron, s.lado AS Lado, s.kg AS Kg,
       CAST(s.fecha AS date) AS Fecha,
       s.NroRemito, s.zona AS Zona, s.CONGELADO AS Congelado,
       ISNULL(s.vendedor, (SELECT TOP 1 t.Vendedor FROM X_KQ_TROPA t
                           WHERE t.IdTropa = s.idTropa AND t.IdPlanillaMatanza = s.idPlanilla ORDER BY t.ID)) AS Vendedor
FROM X_KQ_TROPA_STOCK s
GO

-- Each half with the delivery note that took it: fecha and Nombre are the note's date and customer.
CREATE VIEW VT_TROPA_STOCK_COMPLETO AS
SELECT s.id, s.IdPlanilla, s.IdTropa, s.Anio,
       CONVERT(nvarchar, s.Garron) + s.Lado AS mres, s.Kg,
       s.Categoria, s.Descripcion, s.Vendedor, s.Comprador,
       (SELECT TOP 1 c.onca FROM X_KS_COMPRADORES c WHERE LTRIM(c.codigo) = LTRIM(s.Comprador)) AS ONCA,
       s.NroRemito, r.FECHA AS fecha, r.CUENTA, r.Nombre, r.transporte_nombre, r.factura, r.fecha_fac
FROM VT_TROPA_STOCK s
LEFT JOIN X_KQ_CPTE r ON r.TC = 'RM' AND r.IDCOMPROBANTE = s.NroRemito
                     AND r.IDCOMPLEMENTO = (SELECT MIN(n.IDCOMPLEMENTO) FROM X_KQ_CPTE n
                                            WHERE n.TC = 'RM' AND n.IDCOMPROBANTE = s.NroRemito)
